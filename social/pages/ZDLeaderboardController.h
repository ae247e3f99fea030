// ZDLeaderboardController: the list of the game's leaderboards (page "Leaderboard", title
// "Leaderboards"). This least form draws nothing. Main thread.
#pragma once

#include "ui/ViewController.h"

class ZDLeaderboardController final : public ui::ViewController {
 public:
  static ns::Ref<ZDLeaderboardController> page();

 private:
  ZDLeaderboardController() { setTitle("Leaderboards"); }
  ~ZDLeaderboardController() override = default;
};
