// The challenge detail page: accepting a challenge.
#include "pages/ZDChallengeDetailController.h"

#include "core/ZDChallengeDelegate.h"
#include "core/ZuraDuzav.h"
#include "foundation/common/ZDLog.h"
#include "services/ZDCallOutcome.h"
#include "services/ZDChallengeService.h"

namespace {

// Takes an accepted challenge to its launch in steps driven by callbacks. accept requests the
// challenge, _fetched stores it in challenge_ and either goes on or asks for confirmation, and
// fetchDataAndLaunch downloads the challenge data, if it uses any, before launch hands both to the
// game. fetchDataAndLaunch dereferences challenge_ unchecked, so it may run only after _fetched
// has found it complete. The constant is the index of Accept, which follows Cancel in the alert.
constexpr int kAcceptButton = 1;

}  // namespace

ns::Ref<ZDChallengeDetailController> ZDChallengeDetailController::page() {
  return ns::Ref<ZDChallengeDetailController>::adopt(new ZDChallengeDetailController());
}

void ZDChallengeDetailController::accept() {
  ZDChallengeService::getChallengeToUserWithId(challengeId_, ZDDelegate(this, &ZDChallengeDetailController::_fetched),
                                               ZDDelegate());
}

void ZDChallengeDetailController::_fetched(const ns::Value& series, const ns::Value&) {
  challenge_ = ZDFirstObjectOf<ZDChallengeToUser>(series.objectAs<ZDPaginatedSeries>());
  if (!challenge_ || !challenge_->challenge()) {
    ZDLog("ZDChallengeDetailController: challenge %s could not be read", challengeId_.c_str());
    return;
  }
  const ns::Ref<ZDChallengeDefinition>& definition = challenge_->challenge()->challengeDefinition();
  // A missing definition counts as a single attempt, so the player is asked before the only try is
  // used.
  if (definition && definition->multiAttempt()) {
    fetchDataAndLaunch();
    return;
  }
  ns::make<ui::AlertView>("One Shot Challenge", "You only have one attempt to beat this challenge!", this,
                          std::string("Cancel"), std::vector<std::string>{"Accept"})
      ->show();
}

void ZDChallengeDetailController::alertViewClickedButtonAtIndex(ui::AlertView&, int buttonIndex) {
  if (buttonIndex == kAcceptButton) fetchDataAndLaunch();
}

void ZDChallengeDetailController::fetchDataAndLaunch() {
  const ZDChallenge& sent = *challenge_->challenge();
  if (!sent.usesChallengeData()) {
    // An empty optional tells the game that the challenge uses no data; nothing is downloaded.
    launch(std::nullopt);
    return;
  }
  ZDChallengeService::downloadChallengeData(sent.challengeDataUrl(),
                                            ZDDelegate(this, &ZDChallengeDetailController::_dataDownloaded),
                                            ZDDelegate(this, &ZDChallengeDetailController::_dataFailed));
}

void ZDChallengeDetailController::_dataDownloaded(const ns::Value& data, const ns::Value&) {
  // A reply without data takes the failure path, since the pointer is dereferenced for launch
  // below.
  if (data.data() == nullptr) return _dataFailed(ns::Value(), ns::Value());
  launch(*data.data());
}

void ZDChallengeDetailController::_dataFailed(const ns::Value&, const ns::Value&) {
  ZDLog("ZDChallengeDetailController: the data of challenge %s could not be downloaded", challengeId_.c_str());
}

void ZDChallengeDetailController::launch(const std::optional<ns::Data>& data) {
  // Runs whether or not a challenge delegate is set; without one the dashboard closes and no game
  // is told.
  ZuraDuzav::dismissDashboard();
  if (ZDChallengeDelegate* game = ZuraDuzav::getChallengeDelegate()) game->userLaunchedChallenge(challenge_, data);
}
