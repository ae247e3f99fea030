// ZuraDuzavGameCenter: the one object that holds the client's Game Center state: the mapping of
// client leaderboard and achievement ids to Game Center ids (the bundle's "ZDGameCenter" property
// list, in its JSON form "ZDGameCenter.json"), the local player's friends and achievement
// percentages, and the last leaderboard loaded per time scope (0 today, 1 this week, 2 all time).
//
// Creating it starts authentication; at most one authentication is outstanding process-wide. Its
// answer leads to gameCenterLogin: a signed-in player has friends and achievements loaded and
// "ZDNSNotificationGameCenterPlayerAuthenticated" posted; either way the facade's login check runs.
// Every Game Center answer arrives on the main run loop; handlers keep the object alive. Main thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gk/Leaderboard.h"
#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZuraDuzavGameCenter : public ns::Object {
 public:
  // Reads the mapping, then requests authentication (init).
  static ns::Ref<ZuraDuzavGameCenter> create();
  // The client leaderboard ids of the bundle's "Leaderboards" mapping, in the file's order (read
  // from the bundle now); empty without the file.
  static std::vector<std::string> mappedLeaderboardIds();
  // True while an authentication request is outstanding.
  static bool isWaitingForAuthentication();

  // Asks Game Center to sign the local player in, unless a request is outstanding already.
  void requestAuthentication();
  // After authentication: forgets the friends, loads friends and achievements for a signed-in
  // player and posts the notification, else shows the login notices when bootstrapped; then the
  // facade's login check.
  void gameCenterLogin();
  bool playerValidated() const;
  void finishLoading();
  void loadFriends();
  void loadAchievements();
  // Loads the client board's Game Center scores for scopes 2, 1 and 0; nothing without a mapping.
  void loadAllScoresForZDLeaderboardId(const std::string& leaderboardId);
  void loadScores(const std::string& category, int timeScope);

  // The Game Center category of a client leaderboard id, or the identifier of a client achievement
  // id; none without a mapping file or an entry.
  std::optional<std::string> leaderboardCategory(const std::string& leaderboardId) const;
  std::optional<std::string> achievementIdentifier(const std::string& achievementId) const;

  // The leaderboard last loaded for the scope, or null.
  gk::Leaderboard* leaderboardForScope(int timeScope) const;
  // Percentages of the loaded Game Center achievements, each stored under the "Achievements"
  // mapping's value for its identifier (achievements without an entry are left out).
  const std::map<std::string, double>& achievements() const { return achievements_; }
  // The friends' identifiers: none until loaded and after a failed load.
  const std::optional<std::vector<std::string>>& friends() const { return friends_; }
  bool friendsValid() const { return friendsValid_; }
  const std::string& currentCategory() const { return currentCategory_; }
  const std::string& currentLeaderboardId() const { return currentLeaderboardId_; }

 private:
  ZuraDuzavGameCenter() = default;
  ~ZuraDuzavGameCenter() override;

  // The string under key in the mapping's dictionary named section.
  std::optional<std::string> mappedValue(const char* section, const std::string& key) const;

  std::optional<ns::Dictionary> mappings_;
  std::map<int, ns::Ref<gk::Leaderboard>> leaderboardsPerTimeScope_;
  std::map<std::string, double> achievements_;
  std::optional<std::vector<std::string>> friends_;
  bool friendsValid_ = false;
  std::string currentCategory_;
  std::string currentLeaderboardId_;
};
