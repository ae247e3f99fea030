// The challenge detail page's header.
#include "social/pages/challenges/ZDChallengeDetailHeaderController.h"

#include "social/pages/challenges/ZDChallengeDetailController.h"
#include "social/pages/challenges/ZDChallengeViews.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/common/ZDUser.h"

// Joins the detail page's header to its page: it fills the description block, decides whether the
// start button shows, and sizes the header to what is visible. The page is held weakly and locked
// for each use, so a press after the page is gone does nothing. The button's state must be settled
// before any measuring, because contentBottom reads it.
void ZDChallengeDetailHeaderController::setChallengeDetailController(
    ns::Ref<ZDChallengeDetailController> page) {
  mChallengeDetailController = ns::Weak<ZDChallengeDetailController>(page.get());
}

void ZDChallengeDetailHeaderController::acceptChallenge() {
  if (ns::Ref<ZDChallengeDetailController> page = mChallengeDetailController.lock()) page->acceptChallenge();
}

void ZDChallengeDetailHeaderController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setChallengeToUser();
}

void ZDChallengeDetailHeaderController::setChallengeToUser() {
  ns::Ref<ZDChallengeDetailController> page = mChallengeDetailController.lock();
  const ZDChallengeToUser* challenge = page ? page->userChallenge().get() : nullptr;
  if (challenge != nullptr && mChallengeDescriptionContainer)
    mChallengeDescriptionContainer->setChallengeToUser(*challenge);
  const ZDChallenge* sent = challenge != nullptr ? challenge->challenge().get() : nullptr;
  // The order matters: the recipient is tested before it is asked whether it is the local user,
  // and the sent challenge before its definition is read. No page or no challenge hides the
  // button.
  const bool startable = challenge != nullptr && challenge->recipient() &&
                         challenge->recipient()->isLocalUser() && !challenge->isCompleted() &&
                         sent != nullptr &&
                         zd_challenge_views::isOfThisGame(sent->challengeDefinition().get());
  if (mStartChallengeButton) mStartChallengeButton->setHidden(!startable);
  ui::Rect frame = view().frame();
  // With the registered layout a visible button ends at 180 + 44 = 224, giving a height of 244;
  // without it the block's 170 gives 190.
  frame.size.height = contentBottom(false) + kBottomMargin;
  view().setFrame(frame);
  view().setNeedsLayout();
  view().layoutIfNeeded();
}

void ZDChallengeDetailHeaderController::resizeView(ui::View& pageView) {
  // The outlets are there once the view has loaded.
  ui::View& own = view();
  own.setFrame(ui::Rect::make(0, 0, pageView.frame().size.width, contentBottom(true) + kBottomMargin));
  own.setNeedsLayout();
  own.layoutIfNeeded();
}

double ZDChallengeDetailHeaderController::contentBottom(bool toSpeechBubble) const {
  if (mStartChallengeButton && !mStartChallengeButton->isHidden())
    return mStartChallengeButton->frame().maxY();
  if (!mChallengeDescriptionContainer) return 0;
  const ui::Rect container = mChallengeDescriptionContainer->frame();
  const ui::ImageView* bubble = mChallengeDescriptionContainer->speechBubble();
  // The bubble's frame is relative to the block, so the block's own y is added: 0 + 104 + 58 = 162
  // in the registered layout. A hidden bubble still counts, since only its frame is read.
  if (toSpeechBubble && bubble != nullptr) return container.origin.y + bubble->frame().maxY();
  return container.maxY();
}
