// MultiplayerMatchSearcher: automatch tried group by group. Each group is searched for up to
// kTimePerGroup seconds; when it runs out the search is cancelled and, after a failure, retried
// kRetryDelay seconds later with the next group; after the last group it gives up.
//
//   inactive --Start--> active: Search (group timer 0, retry timer -1, auto-match for the group)
//   active --Tick past kTimePerGroup, a group left--> next group, search cancelled (group timer -1)
//   active --Tick past kTimePerGroup, none left--> inactive ("Giving up search")
//   active --MatchRequestFailed--> group timer -1, retry timer 0 --Tick past kRetryDelay--> Search
//   any --MatchRequestSucceeded--> inactive, group 0, group timer 0, retry timer -1
//
// The manager builds it with its groups and passes it match success and failure; the game does not
// start it yet. Main thread only.
#pragma once

#include <vector>

#include "game/frontend/multiplayer/MatchConnection.h"

class MultiplayerMatchSearcher {
 public:
  static constexpr float kTimePerGroup = 10.0f;
  static constexpr float kRetryDelay = 2.0f;
  static constexpr float kIdle = -1.0f;

  // The connection is not owned and must outlive the searcher.
  explicit MultiplayerMatchSearcher(MatchConnection& connection) : connection_(connection) {}

  // Appends a group to try; ignored while a search is active.
  void AddCriteria(int group);
  // Activates the search from the first group.
  void Start();
  void Search();
  void Tick(float dt);
  void MatchRequestFailed();
  void MatchRequestSucceeded();
  void Reset();

  bool IsActive() const { return active_; }
  float GetRetryTimer() const { return retry_timer_; }
  float GetGroupTimer() const { return group_timer_; }
  int GetGroupIndex() const { return group_index_; }
  // The group of the current request.
  int GetPlayerGroup() const { return player_group_; }
  const std::vector<int>& GetGroups() const { return groups_; }

 private:
  MatchConnection& connection_;
  bool active_ = false;
  float retry_timer_ = kIdle;
  float group_timer_ = kIdle;
  std::vector<int> groups_;
  int group_index_ = 0;
  int player_group_ = 0;
};
