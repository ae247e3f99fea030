// ZDHighScorePageBase: one leaderboard's score page (page "HighScore") as the dashboard launcher
// fills it. The pages supply the class; the launcher finds this on the loaded page by a cross cast.
// Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"

class ZDLeaderboard;

class ZDHighScorePageBase {
 public:
  virtual void setLeaderboard(ns::Ref<ZDLeaderboard> leaderboard) = 0;

 protected:
  ~ZDHighScorePageBase() = default;
};
