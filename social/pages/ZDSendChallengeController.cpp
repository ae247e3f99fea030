// The send page: its friends list and the send.
#include "pages/ZDSendChallengeController.h"

#include "core/ZDChallengeDelegate.h"
#include "core/ZuraDuzav.h"
#include "foundation/common/ZDLog.h"
#include "services/ZDChallengeService.h"
#include "services/ZDChallengeToUser.h"

// Fetches the friends who can be challenged, sends a challenge to the chosen ones and closes once
// the send succeeds. The values set on the page beforehand decide what is sent, and the service's
// replies come back through the delegates bound to this page.
ns::Ref<ZDSendChallengeController> ZDSendChallengeController::page() {
  return ns::Ref<ZDSendChallengeController>::adopt(new ZDSendChallengeController());
}

void ZDSendChallengeController::cancel() { ZuraDuzav::dismissRootController(); }

ns::Ref<ZDRequestHandle> ZDSendChallengeController::loadUsersToChallenge(int pageIndex) {
  std::optional<std::string> challenger;
  // Each link is checked before the next is followed; if one is missing, or the challenge is not
  // completed, the service gets no challenger.
  if (isCompleted_ && userChallenge_ && userChallenge_->challenge() && userChallenge_->challenge()->challenger()) {
    challenger = userChallenge_->challenge()->challenger()->resourceId();
  }
  // The failure delegate is empty, so after a failed load users_ keeps its last value.
  return ZDChallengeService::getUsersToChallenge(challenger, pageIndex,
                                                 ZDDelegate(this, &ZDSendChallengeController::_usersLoaded),
                                                 ZDDelegate());
}

void ZDSendChallengeController::_usersLoaded(const ns::Value& series, const ns::Value&) {
  // Each reply replaces the page of users before it; pages are not joined here.
  users_ = series.objectAs<ZDPaginatedSeries>();
}

ns::Ref<ZDRequestHandle> ZDSendChallengeController::sendToUsers(const std::vector<std::string>& userIds,
                                                                 const std::optional<std::string>& userMessage) {
  // The game's data comes first, then the result data, then empty data. value_or() looks at
  // presence, not content, so challenge data that is set but empty still wins over the result
  // data.
  const ns::Data data = challengeData_.value_or(resultData_.value_or(ns::Data()));
  const std::optional<std::string> inResponseTo = userChallenge_ ? userChallenge_->resourceId() : std::nullopt;
  // The number of ids travels with the success delegate and comes back as the second argument of
  // _sent(): three ids give a count of 3.
  return ZDChallengeService::sendChallenge(
      challengeDefinitionId_, challengeText_, data, userMessage, std::nullopt, userIds, inResponseTo,
      ZDDelegate(this, &ZDSendChallengeController::_sent, ns::Value(static_cast<int>(userIds.size()))),
      ZDDelegate(this, &ZDSendChallengeController::_sendFailed));
}

void ZDSendChallengeController::_sent(const ns::Value&, const ns::Value& count) {
  // The game is told before the page closes, and the page closes even when there is no challenge
  // delegate.
  if (ZDChallengeDelegate* game = ZuraDuzav::getChallengeDelegate()) game->userSentChallengesWithCount(count.intValue());
  cancel();
}

// The page stays open with its values kept, so the player can send again.
void ZDSendChallengeController::_sendFailed(const ns::Value&, const ns::Value&) {
  ZDLog("ZDSendChallengeController: the challenge was not sent");
}
