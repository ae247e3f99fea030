// The challenge detail page: the recipients, and accepting the challenge.
#include "social/pages/challenges/ZDChallengeDetailController.h"

#include "social/core/facade/ZDChallengeDelegate.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDLog.h"
#include "social/pages/challenges/ZDChallengeDetailHeaderController.h"
#include "social/pages/friends/ZDProfileController.h"
#include "social/services/challenges/ZDChallenge.h"
#include "social/services/challenges/ZDChallengeService.h"

// Lists a challenge's recipients and takes the local player from accepting it to starting the
// game. The challenge id must be set before the list loads, and acceptChallenge does nothing until
// onResourcesDownloaded or the setter has supplied mUserChallenge. Accepting may open a warning
// and a download at once; the callback of each asks isReadyToStart, so whichever finishes last
// calls startChallenge. mOneShotAlert and mChallengeData hold the state between them.
ns::Ref<ZDChallengeDetailController> ZDChallengeDetailController::page() {
  return ns::Ref<ZDChallengeDetailController>::adopt(new ZDChallengeDetailController());
}

ZDChallengeDetailController::~ZDChallengeDetailController() {
  // The warning may outlive the page, and must not call back into a destroyed delegate.
  if (mOneShotAlert) mOneShotAlert->setDelegate(nullptr);
}

void ZDChallengeDetailController::viewWillAppear(bool animated) {
  setTitle("Challenge");
  ZDTableSequenceControllerHelper::viewWillAppear(animated);
}

void ZDChallengeDetailController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                         const ZDDelegate& onFailure) {
  doIndexActionWithPage(1, onSuccess, onFailure);
}

void ZDChallengeDetailController::doIndexActionWithPage(int page, const ZDDelegate& onSuccess,
                                                        const ZDDelegate& onFailure) {
  ZDChallengeService::getUsersWhoReceivedChallengeWithId(mChallengeId, mClientApplicationId, page, onSuccess,
                                                         onFailure);
}

void ZDChallengeDetailController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDChallengeToUser::Class(), "ChallengeDetail");
}

void ZDChallengeDetailController::onResourcesDownloaded(ZDPaginatedSeries& series) {
  // The copy delivered as metadata comes first; without one, the first listed object is used if it
  // has the right type.
  std::vector<ns::Ref<ZDChallengeToUser>> own = getMetaDataOfType<ZDChallengeToUser>();
  if (!own.empty()) {
    mUserChallenge = own.front();
  } else if (!series.objects().empty()) {
    if (auto* first = dynamic_cast<ZDChallengeToUser*>(series.objects().front().get()))
      mUserChallenge = ns::Ref<ZDChallengeToUser>(first);
  }
  // The header can show the challenge only now that mUserChallenge has been chosen.
  if (auto* header = dynamic_cast<ZDChallengeDetailHeaderController*>(tableHeaderController()))
    header->setChallengeToUser();
}

void ZDChallengeDetailController::onSectionsCreated(std::optional<Sections>& sections) {
  // The title goes on only when there is exactly one section; an absent or empty list is left
  // alone.
  if (sections && sections->size() == 1)
    sections->front()->setTitle(std::string("People Who Received This Challenge"));
}

void ZDChallengeDetailController::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  auto* challenge = dynamic_cast<ZDChallengeToUser*>(item);
  if (challenge != nullptr && challenge->recipient())
    ZDProfileController::showProfileForUser(challenge->recipient());
}

std::string ZDChallengeDetailController::getNoDataFoundMessage() {
  return "You have not received any challenges yet. You can send challenges to your friends from within " +
         ZuraDuzav::applicationDisplayName() + ".";
}

// ---- Accepting ----

void ZDChallengeDetailController::acceptChallenge() {
  if (!mUserChallenge || !mUserChallenge->challenge()) return;
  const ZDChallenge& sent = *mUserChallenge->challenge();
  showLoadingScreen();
  // A challenge without a definition counts as one-shot, so the player is warned.
  const bool oneShot = !sent.challengeDefinition() || !sent.challengeDefinition()->multiAttempt();
  if (oneShot) {
    // Detaches a warning left from an earlier call before it is replaced.
    if (mOneShotAlert) mOneShotAlert->setDelegate(nullptr);
    mOneShotAlert =
        ns::make<ui::AlertView>("One Shot Challenge", "You only have one attempt to beat this challenge!",
                                this, std::string("OK"), std::vector<std::string>{});
    mOneShotAlert->show();
  }
  // The download starts while the warning may still be up, so the player's reading time isn't
  // lost.
  if (sent.usesChallengeData()) {
    ZDChallengeService::downloadChallengeData(sent.challengeDataUrl(),
                                              ZDDelegate(this, &ZDChallengeDetailController::_dataDownloaded),
                                              ZDDelegate(this, &ZDChallengeDetailController::_dataFailed));
  } else if (!mOneShotAlert) {
    // Nothing to wait for: no data and no warning. With a warning up, its dismissal starts the
    // game.
    startChallenge();
  }
}

bool ZDChallengeDetailController::isReadyToStart() const {
  // A held alert means that the warning hasn't been dismissed yet.
  if (mOneShotAlert) return false;
  const bool usesData =
      mUserChallenge && mUserChallenge->challenge() && mUserChallenge->challenge()->usesChallengeData();
  return !usesData || mChallengeData.has_value();
}

void ZDChallengeDetailController::_dataDownloaded(const ns::Value& data, const ns::Value&) {
  // A reply that carries no data object is handled as a failed download.
  if (data.data() == nullptr) return _dataFailed(ns::Value(), ns::Value());
  // Kept in the controller because the warning may still be open; its dismissal then finds the
  // data here.
  mChallengeData = *data.data();
  if (isReadyToStart()) startChallenge();
}

void ZDChallengeDetailController::_dataFailed(const ns::Value&, const ns::Value&) {
  ZDLog("ZDChallengeDetailController: the data of challenge %s could not be downloaded",
        mChallengeId.c_str());
  // mChallengeData isn't filled on failure, so dismissing a warning that is still open finds the
  // data missing.
  hideLoadingScreen();
  // Has no delegate, so closing this alert doesn't reach the handler below.
  ns::make<ui::AlertView>("Error downloading data", "Please try again.", nullptr, std::string("OK"),
                          std::vector<std::string>{})
      ->show();
}

void ZDChallengeDetailController::alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int) {
  // Only the current warning counts; another alert must not start the game.
  if (&alert != mOneShotAlert.get()) return;
  mOneShotAlert->setDelegate(nullptr);
  // Must be cleared before the check below, since isReadyToStart refuses while the alert is held.
  mOneShotAlert = nullptr;
  if (isReadyToStart()) startChallenge();
}

void ZDChallengeDetailController::startChallenge() {
  hideLoadingScreen();
  ZDChallengeDelegate* game = ZuraDuzav::getChallengeDelegate();
  if (game != nullptr) {
    // The dashboard is dismissed before the game is told to launch.
    ZuraDuzav::dismissDashboard();
    game->userLaunchedChallenge(mUserChallenge, mChallengeData);
  }
  // Released only after the game has received it; the next accept then has to wait for its own
  // download.
  mChallengeData.reset();
}
