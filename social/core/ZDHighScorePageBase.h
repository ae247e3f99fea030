// ZDHighScorePageBase: one leaderboard's score page (page "HighScore") as the dashboard launcher
// fills it. The pages supply the class. Main thread.
#pragma once

#include "ns/Ref.h"
#include "ui/ViewController.h"

class ZDLeaderboard;

class ZDHighScorePageBase : public ui::ViewController {
 public:
  virtual void setLeaderboard(ns::Ref<ZDLeaderboard> leaderboard) = 0;

 protected:
  ~ZDHighScorePageBase() override = default;
};
