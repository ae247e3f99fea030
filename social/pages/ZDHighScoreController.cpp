// The score page of one leaderboard.
#include "pages/ZDHighScoreController.h"

#include "services/ZDLeaderboard.h"

// Makes the score page and keeps the leaderboard it is given.
ns::Ref<ZDHighScoreController> ZDHighScoreController::page() {
  return ns::Ref<ZDHighScoreController>::adopt(new ZDHighScoreController());
}

ZDHighScoreController::ZDHighScoreController() = default;
ZDHighScoreController::~ZDHighScoreController() = default;

// Replaces any leaderboard set before and releases it; nothing is loaded or redrawn here.
void ZDHighScoreController::setLeaderboard(ns::Ref<ZDLeaderboard> leaderboard) { leaderboard_ = std::move(leaderboard); }
