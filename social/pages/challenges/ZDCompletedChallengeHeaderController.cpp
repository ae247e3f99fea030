// The result of a played challenge.
#include "social/pages/challenges/ZDCompletedChallengeHeaderController.h"

#include "social/core/facade/ZDChallengeDelegate.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/pages/challenges/ZDSendChallengeController.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/challenges/ZDChallengeResult.h"

// A page of any other class becomes a null link, and the header then behaves as one without a send
// page: nobody is ticked and sending back does nothing.
void ZDCompletedChallengeHeaderController::setSendChallengeController(ZDSendChallengePage* sendPage) {
  mSendChallengeController =
      ns::Weak<ZDSendChallengeController>(dynamic_cast<ZDSendChallengeController*>(sendPage));
}

void ZDCompletedChallengeHeaderController::setSendChallengeControllerOutlet(
    ns::Ref<ZDSendChallengeController> page) {
  mSendChallengeController = ns::Weak<ZDSendChallengeController>(page.get());
}

void ZDCompletedChallengeHeaderController::setChallenge(ns::Ref<ZDChallengeToUser> challenge) {
  // Called for its effect: it makes sure the view is loaded, which fills the outlets read below.
  // Without it they could still be null and each step would be skipped.
  view();
  if (!challenge) return;
  if (mChallengeDescriptionContainer) mChallengeDescriptionContainer->setChallengeToUser(*challenge);
  const ZDChallenge* sent = challenge->challenge().get();
  const bool multiAttempt =
      sent != nullptr && sent->challengeDefinition() && sent->challengeDefinition()->multiAttempt();
  std::string title = "OK";
  if (multiAttempt && challenge->result() == ZDChallengeResultWon) {
    // The action captures a weak copy and locks it at each press, so the stored function doesn't
    // keep the page alive and a press after the page is gone does nothing.
    ns::Weak<ZDSendChallengeController> owner = mSendChallengeController;
    mAction = [owner] {
      if (ns::Ref<ZDSendChallengeController> page = owner.lock()) page->submitChallengeBack();
    };
    ns::Ref<ZDSendChallengeController> page = owner.lock();
    // This toggles rather than sets, so a second call with the same challenge would untick the
    // challenger. It also has no effect while the challenger isn't among the page's rows.
    if (page && sent->challenger()) page->toggleSelectionOfUser(*sent->challenger());
    if (mUserMessageTextField) {
      mUserMessageTextField->setCloseKeyboardOnReturn(true);
      mUserMessageTextField->setManageScrollViewOnFocus(true);
    }
    if (mActionButton)
      mActionButton->setTitle(std::string("Send Result As Challenge"), ui::ControlState::Normal);
    // Returning here keeps the message label and field visible and the button where the layout put
    // it; the code below is for results that can't be sent on.
    return;
  }
  if (multiAttempt) {
    title = "Try Again";
    mAction = [this] { tryAgainPressed(); };
  } else {
    mAction = [this] { cancel(); };
  }
  if (mPersonalMessageLabel) mPersonalMessageLabel->setHidden(true);
  if (mUserMessageTextField) mUserMessageTextField->setHidden(true);
  if (!mActionButton) return;
  mActionButton->setTitle(title, ui::ControlState::Normal);
  const ui::ImageView* bubble =
      mChallengeDescriptionContainer ? mChallengeDescriptionContainer->speechBubble() : nullptr;
  if (bubble == nullptr) return;
  ui::Rect button = mActionButton->frame();
  // The bubble's bottom is relative to the container, so the container's own origin is added: with
  // the container at 50 and the bubble ending at 120, the button moves to 50 + 120 + 20 = 190.
  button.origin.y = mChallengeDescriptionContainer->frame().origin.y + bubble->frame().maxY() + kButtonGap;
  mActionButton->setFrame(button);
}

void ZDCompletedChallengeHeaderController::onActionButtonPressed() {
  if (mAction) mAction();
}

void ZDCompletedChallengeHeaderController::tryAgainPressed() {
  // The game hears of the restart first; cancel then dismisses the dashboard and also reports the
  // result screen as closed, so the game gets both calls in that order.
  if (ZDChallengeDelegate* game = ZuraDuzav::getChallengeDelegate()) game->userRestartedChallenge();
  cancel();
}

void ZDCompletedChallengeHeaderController::cancel() {
  ZuraDuzav::dismissDashboard();
  if (ZDChallengeDelegate* game = ZuraDuzav::getChallengeDelegate()) game->completedChallengeScreenClosed();
}

// The height follows the button's bottom edge, so this has to run after setChallenge has moved the
// button. A button ending at 230 gives a height of 240; without a button only the margin of 10
// remains.
void ZDCompletedChallengeHeaderController::resizeView(ui::View& pageView) {
  // The outlets are there once the view has loaded.
  ui::View& own = view();
  const double bottom = mActionButton ? mActionButton->frame().maxY() : 0;
  own.setFrame(ui::Rect::make(0, 0, pageView.frame().size.width, bottom + kBottomMargin));
  own.setNeedsLayout();
  own.layoutIfNeeded();
}
