// The send page's header.
#include "social/pages/challenges/ZDSendChallengeHeaderController.h"

#include "platform/ui/alerts/AlertView.h"
#include "social/core/facade/ZDChallengeDelegate.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/pages/challenges/ZDChallengeViews.h"
#include "social/pages/challenges/ZDSendChallengeController.h"
#include "social/services/challenges/ZDChallengeDefinitionService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

// Fills the send page's header from one definition request and passes its button taps on to the
// page or the game. Loading the view sets placeholder texts and starts the request; the answer
// ends in setChallenge or in an alert, and either way the two references that keep header and page
// alive meanwhile are dropped. The page is held weakly and must be set before the view loads, or
// the request goes out without a definition id. Later uses lock the link again and cope with a
// page that is gone.
void ZDSendChallengeHeaderController::setSendChallengeController(ns::Ref<ZDSendChallengeController> page) {
  mSendChallengeController = ns::Weak<ZDSendChallengeController>(page.get());
}

void ZDSendChallengeHeaderController::awakeFromNib() {
  ui::ViewController::awakeFromNib();
  // viewDidLoad calls this method again by hand. Once a definition has been shown, the
  // placeholders must not overwrite its title and description.
  if (mFinishedDownloadingChallenge) return;
  if (mTitleLabel) mTitleLabel->setText("Loading...");
  if (mDescriptionLabel) mDescriptionLabel->setText("");
}

void ZDSendChallengeHeaderController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  awakeFromNib();
  ns::Ref<ZDSendChallengeController> page = mSendChallengeController.lock();
  // Both holds are taken before the request starts, so a callback that comes at once finds them
  // set and can release them.
  mSelfHold = ns::Ref<ns::Object>(this);
  mPageHold = ns::Ref<ns::Object>(page.get());
  ZDChallengeDefinitionService::getChallengeDefinitionWithId(
      page ? std::optional<std::string>(page->challengeDefinitionId()) : std::nullopt,
      ZDDelegate(this, &ZDSendChallengeHeaderController::_definitionArrived),
      ZDDelegate(this, &ZDSendChallengeHeaderController::_definitionFailed));
  if (mUserMessageTextField) {
    mUserMessageTextField->setCloseKeyboardOnReturn(true);
    mUserMessageTextField->setManageScrollViewOnFocus(true);
  }
  // Without autoresizing the header keeps the frame that resizeView gives it.
  view().setAutoresizingMask(0);
  if (mTryAgainButton) mTryAgainButton->setHidden(!allowCreateStrongerChallenge());
}

void ZDSendChallengeHeaderController::_definitionArrived(const ns::Value& series, const ns::Value&) {
  ns::Ref<ZDPaginatedSeries> page = series.objectAs<ZDPaginatedSeries>();
  auto* definition = page && page->count() > 0
                         ? dynamic_cast<ZDChallengeDefinition*>(page->objects().front().get())
                         : nullptr;
  // An empty series, or a first object of another type, takes the failure path, which shows the
  // alert and releases the holds itself.
  if (definition == nullptr) return _definitionFailed(ns::Value(), ns::Value());
  setChallenge(*definition);
  releaseHolds();
}

void ZDSendChallengeHeaderController::_definitionFailed(const ns::Value&, const ns::Value&) {
  ns::make<ui::AlertView>("Error Occurred",
                          "ZuraDuzav failed downloading data. Please check your connection and try again.",
                          nullptr, std::string("OK"), std::vector<std::string>{})
      ->show();
  releaseHolds();
}

void ZDSendChallengeHeaderController::releaseHolds() {
  // The local delays the release to the end of the function. If this were the last reference,
  // clearing the member directly would destroy the header before mPageHold is cleared. Callers
  // release last for the same reason.
  ns::Ref<ns::Object> keepUntilReturn = std::move(mSelfHold);
  mPageHold = nullptr;
}

void ZDSendChallengeHeaderController::setChallenge(const ZDChallengeDefinition& definition) {
  mFinishedDownloadingChallenge = true;
  if (mChallengeIconImageView)
    zd_challenge_views::showDefinitionIcon(*mChallengeIconImageView, &definition, kDefaultIcon);
  if (mTitleLabel) mTitleLabel->setText(definition.title());
  ns::Ref<ZDSendChallengeController> page = mSendChallengeController.lock();
  if (mDescriptionLabel) mDescriptionLabel->setText(page ? page->challengeText() : "");
}

bool ZDSendChallengeHeaderController::allowCreateStrongerChallenge() {
  ZDChallengeDelegate* game = ZuraDuzav::getChallengeDelegate();
  return game != nullptr && game->respondsToUserRestartedCreateChallenge();
}

void ZDSendChallengeHeaderController::createStrongerChallenge() {
  if (ZDChallengeDelegate* game = ZuraDuzav::getChallengeDelegate()) game->userRestartedCreateChallenge();
  cancel();
}

void ZDSendChallengeHeaderController::submitChallenge() {
  if (ns::Ref<ZDSendChallengeController> page = mSendChallengeController.lock()) page->submitChallenge();
}

void ZDSendChallengeHeaderController::cancel() { ZDSendChallengeController::closeSendScreen(); }

void ZDSendChallengeHeaderController::resizeView(ui::View& pageView) {
  // The outlets are there once the view has loaded.
  ui::View& own = view();
  // The lowest button or field in use sets the height, so a hidden try-again button leaves no gap.
  // If it ends at y 180 the header is 200 high; without that outlet only the margin of 20 remains.
  const ui::View* last = allowCreateStrongerChallenge() ? static_cast<ui::View*>(mTryAgainButton.get())
                                                        : static_cast<ui::View*>(mUserMessageTextField.get());
  const double bottom = last != nullptr ? last->frame().maxY() : 0;
  own.setFrame(ui::Rect::make(0, 0, pageView.frame().size.width, bottom + kBottomMargin));
  own.setNeedsLayout();
  own.layoutIfNeeded();
}
