// HorsePeerGame: the letters game as one side of a match between two processes plays it: the mode
// hosted on the game test context, its kicks scripted, one line per step on standard output:
//   "turn round=1 kicker=0 local=1 level=<fnv of the blockers> spot=x,z"
//   "clock first=5"                        (the local player's first turn)
//   "kick round=1 kicker=0 goal=1" / "timed out round=2 kicker=1 popup=32"
//   "desync <log line>"                    (any desync or disconnection the mode logged)
//   "result round=4 letters=3,1 first=<name> result=0 played=+1 wins=+1 losses=+0 points=+2
//    rank=<queued rank achievement or none>"
//   "left screen=1"                        (the match ended without a result)
// The first `kick_rounds` rounds the local player kicks the demonstration swipes; with time-outs,
// in the last of them it lets the shot clock run out instead; after them every kick goes wide.
#pragma once

#include <memory>
#include <string>

#include "game/frontend/common/Statistics.h"
#include "tests/game/context/ScenarioRunner.h"

class HorseMode;
class MultiplayerManager;

class HorsePeerGame {
 public:
  HorsePeerGame(MultiplayerManager& manager, int kick_rounds, bool time_out_last);
  ~HorsePeerGame();

  // Plays one frame; true once the game is over (a result or the menu).
  bool Step();

 private:
  void StartTurn();
  void ReportNewLogLines();
  void ReportResult();

  MultiplayerManager& manager_;
  int kick_rounds_;
  bool time_out_last_;
  std::unique_ptr<HorseMode> mode_;
  std::unique_ptr<ScenarioRunner> runner_;
  Statistics before_;
  int screen_ = 0;
  int turn_round_ = 0;
  int turn_kicker_ = -1;
  bool clock_reported_ = false;
  bool clock_due_ = false;
  std::size_t log_seen_ = 0;
  std::size_t engine_log_seen_ = 0;
};
