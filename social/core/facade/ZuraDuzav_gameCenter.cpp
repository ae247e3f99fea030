// The facade's Game Center calls: the Game Center object's life, sign-in state, id mapping, score
// and achievement reports, score loads, friends and player names. Nothing talks to Game Center
// while it is off.
#include "platform/gk/Achievement.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/gk/Player.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavGameCenter.h"

// Keeps one Game Center object in a static slot, where a filled slot means initialised, while the
// switch that says whether Game Center is in use lives on the facade instance.
// initializeGameCenter fills the slot or repeats the login steps, releaseGameCenter empties it,
// and the lookups in between answer with an empty result when it is empty. Score loads are started
// by one call and read later by another, per time scope. The reports and the player-name lookup do
// not need the object and go straight to the gk classes.
const char* const ZDNSNotificationGameCenterFriendsLoaded = "ZDNSNotificationGameCenterFriendsLoaded";
const char* const ZDNSNotificationGameCenterScoresLoaded = "ZDNSNotificationGameCenterScoresLoaded";

namespace {

// The slot is built on first use and handed out by reference, so callers can assign it as well as
// read it.
ns::Ref<ZuraDuzavGameCenter>& gameCenterSlot() {
  static ns::Ref<ZuraDuzavGameCenter> slot;
  return slot;
}

}  // namespace

bool ZuraDuzav::isUsingGameCenter() { return sharedInstance() != nullptr && sharedInstance()->mIsUsingGameCenter; }

void ZuraDuzav::initializeGameCenter() {
  // With Game Center off no object is made; the login check is the whole of the work.
  if (!isUsingGameCenter()) {
    loginGameCenterCheck();
    return;
  }
  // Three cases: an empty slot gets a new object, a filled one that is not waiting logs in again,
  // and one still waiting is left alone.
  if (!gameCenterSlot()) {
    gameCenterSlot() = ZuraDuzavGameCenter::create();
  } else if (!ZuraDuzavGameCenter::isWaitingForAuthentication()) {
    // A login after an earlier one (an aborted login made the object) still needs its login steps:
    // without them the results kept offline would wait for the next run. An outstanding
    // authentication runs them when it answers.
    gameCenterSlot()->gameCenterLogin();
  }
}

// Afterwards isGameCenterInitialised is false and gameCenter() returns null, so pointers taken
// from gameCenter() earlier must not be kept across this call.
void ZuraDuzav::releaseGameCenter() { gameCenterSlot() = nullptr; }

void ZuraDuzav::requestGameCenterAuthentication() {
  if (gameCenterSlot()) gameCenterSlot()->requestAuthentication();
}

bool ZuraDuzav::isGameCenterInitialised() { return static_cast<bool>(gameCenterSlot()); }

ZuraDuzavGameCenter* ZuraDuzav::gameCenter() { return gameCenterSlot().get(); }

bool ZuraDuzav::isLoggedIntoGameCenter() {
  // The switch is tested first, so the local player is not asked while Game Center is off.
  return isUsingGameCenter() && gk::LocalPlayer::localPlayer().isAuthenticated();
}

std::optional<std::string> ZuraDuzav::getGameCenterLeaderboardCategory(const std::string& leaderboardId) {
  return gameCenterSlot() ? gameCenterSlot()->leaderboardCategory(leaderboardId) : std::nullopt;
}

std::optional<std::string> ZuraDuzav::getGameCenterAchievementId(const std::string& achievementId) {
  return gameCenterSlot() ? gameCenterSlot()->achievementIdentifier(achievementId) : std::nullopt;
}

ns::Date ZuraDuzav::submitScoreToGameCenter(long long score, const std::string& category,
                                            GameCenterReportHandler handler) {
  gk::Score gameCenterScore(category);
  // The date goes back to the caller at once, before the report's outcome is known. The merged
  // pages pair client and Game Center scores by the second of such a date.
  const ns::Date made = gameCenterScore.date();
  gameCenterScore.setValue(score);
  gameCenterScore.reportScoreWithCompletionHandler(
      [handler = std::move(handler)](const std::optional<ns::Error>& error) {
        // The handler may be empty, so it is tested before the call.
        if (handler) handler(error);
      });
  return made;
}

void ZuraDuzav::submitAchievementToGameCenter(const std::string& identifier, double percentComplete,
                                              GameCenterReportHandler handler) {
  gk::Achievement achievement(identifier);
  achievement.setPercentComplete(percentComplete);
  achievement.reportAchievementWithCompletionHandler(std::move(handler));
}

void ZuraDuzav::loadGameCenterScores(const std::string& leaderboardId) {
  if (isUsingGameCenter() && gameCenterSlot()) gameCenterSlot()->loadAllScoresForZDLeaderboardId(leaderboardId);
}

bool ZuraDuzav::isGameCenterScoreLoadedForLeaderboardId(const std::string& leaderboardId, int timeScope) {
  // True here means there is nothing to wait for, not that scores exist: it is also the answer
  // when Game Center is off, the object is missing or the scope has no leaderboard.
  if (!isUsingGameCenter() || !gameCenterSlot()) return true;
  const gk::Leaderboard* leaderboard = gameCenterSlot()->leaderboardForScope(timeScope);
  if (leaderboard == nullptr) return true;
  // False needs both the current board and a load under way. While board "12" is loading, asking
  // for "12" gives false, and asking for "13" gives true.
  return !(leaderboardId == gameCenterSlot()->currentLeaderboardId() && leaderboard->isLoading());
}

std::vector<gk::Score> ZuraDuzav::getGameCenterScores(int timeScope) {
  // An empty list can mean no object, no leaderboard for the scope, or a leaderboard without
  // scores.
  const gk::Leaderboard* leaderboard = gameCenterSlot() ? gameCenterSlot()->leaderboardForScope(timeScope) : nullptr;
  return leaderboard != nullptr ? leaderboard->scores() : std::vector<gk::Score>();
}

std::optional<std::vector<std::string>> ZuraDuzav::getGameCenterFriends() {
  return gameCenterSlot() ? gameCenterSlot()->friends() : std::nullopt;
}

void ZuraDuzav::loadGameCenterPlayerName(const std::string& playerId, GameCenterNameHandler handler) {
  gk::Player::loadPlayersForIdentifiers(
      {playerId}, [handler = std::move(handler)](const std::vector<gk::Player>& players,
                                                 const std::optional<ns::Error>& error) {
        if (!handler) return;
        // One id was asked for, so the first player is the answer. No player gives an empty name,
        // and the error is passed on in both cases.
        handler(players.empty() ? std::nullopt : std::optional<std::string>(players.front().alias), error);
      });
}
