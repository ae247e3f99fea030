// GameEventLog: a plain-text record of a run, one line per happening, each prefixed with its frame:
//   "<frame> screen <number> quote <id>"    a screen built, with the quote id it was given
//   "<frame> online as <player>"            that screen is head-to-head in a match, the local
//                                           player's index given
//   "<frame> released quote <id>"           a screen released, with the quote id it hands on
//   "<frame> kick <x> <y> <z> by <player> level <hex>"
//                                           a game mode set up a kick at the ball's spot for the
//                                           player, the level's blockers fingerprinted
//   "<frame> goal" / "<frame> miss"         the kick's result
//   "<frame> game over"                     a mode's game ended (head-to-head adds
//                                           "letters <first> <second>")
// The same seed and touch script give the same lines on every run. It listens to the view
// controller's screens and to the events of each game mode while it is current.
//
// Threads: main thread only; the controller must outlive the log.
#pragma once

#include <memory>
#include <string>
#include <vector>

class GameModeBase;
class ZubViewController;

class GameEventLog {
 public:
  explicit GameEventLog(ZubViewController& controller);
  ~GameEventLog();
  GameEventLog(const GameEventLog&) = delete;
  GameEventLog& operator=(const GameEventLog&) = delete;

  // The frame number the next lines carry.
  void SetFrame(int frame) { frame_ = frame; }
  void Note(const std::string& line);
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  class ModeListener;

  ZubViewController& controller_;
  std::unique_ptr<ModeListener> mode_listener_;
  std::vector<std::string> lines_;
  int frame_ = 0;
};
