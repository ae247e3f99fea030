// ZDHighScoreController: one leaderboard's scores (page "HighScore"). This least form draws nothing
// and keeps the leaderboard it was given. Main thread.
#pragma once

#include "core/ZDHighScorePageBase.h"

class ZDHighScoreController final : public ZDHighScorePageBase {
 public:
  static ns::Ref<ZDHighScoreController> page();

  void setLeaderboard(ns::Ref<ZDLeaderboard> leaderboard) override;
  ZDLeaderboard* leaderboard() const { return leaderboard_.get(); }

 private:
  ZDHighScoreController();
  ~ZDHighScoreController() override;

  ns::Ref<ZDLeaderboard> leaderboard_;
};
