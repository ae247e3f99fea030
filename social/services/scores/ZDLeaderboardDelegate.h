// ZDLeaderboardDelegate: the class-wide delegate of ZDLeaderboard. Every message is optional: the
// default body does nothing. Main thread.
#pragma once

#include <vector>

#include "platform/ns/objects/Ref.h"

class ZDHighScore;
class ZDLeaderboard;

class ZDLeaderboardDelegate {
 public:
  // After downloadHighScoresWithFilter.
  virtual void didDownloadHighScores(const std::vector<ns::Ref<ZDHighScore>>& /*scores*/,
                                     ZDLeaderboard& /*leaderboard*/) {}
  virtual void didFailDownloadHighScores(ZDLeaderboard& /*leaderboard*/) {}

 protected:
  ~ZDLeaderboardDelegate() = default;
};
