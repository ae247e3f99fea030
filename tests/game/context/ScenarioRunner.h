// ScenarioRunner: plays a scenario on the game test context: it hosts a tick (and draw) function
// as the current screen, ticks it frame by frame at the context's fixed 1/60 s from a touch
// script, and keeps one log of what happened, each line prefixed with its frame:
//   "event <name> <arguments>"  a game event raised (RecordEvents),
//   "sound <name>"              a watched sound started (WatchSounds; needs the loopback device),
//   "stat <field> <+change>"    a counted statistic changed (by how much),
//   "social <call>"             a call the fake social client recorded.
// The same seed and script give the same log on every run.
//
// Life: the runner switches to its screen on Host and back to the idle screen when destroyed; the
// event lists it records must outlive it. Threads: main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/events/GameEvents.h"
#include "tests/game/context/GameTestContext.h"

struct SoundEffectDefinition;

class ScenarioRunner {
 public:
  using TickFunction = std::function<void(float dt)>;
  using DrawFunction = std::function<void(float width, float height)>;

  // The start the scenario suites share: the game with loopback sound (so started sounds are seen),
  // no sound playing, the bridge initialised as the game initialises it (so scores and achievements
  // reach the fake client) and the glory camera setting off. Whether the game started.
  static bool StartGame();

  // The started context (a failed start-up fails the calling test).
  ScenarioRunner();
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  // Makes a screen of `tick` and `draw` the current one (screen mode 2).
  void Host(TickFunction tick, DrawFunction draw = {});
  // Records every list of `events` that exists.
  void RecordEvents(const GameEvents& events);
  // Records the start of any take of `effect`, or of the resource registered as `name`.
  void WatchSound(const SoundEffectDefinition& effect);
  void WatchSound(const std::string& name);
  // Loads `script` (empty: no touches) and runs `frames` frames; false for a malformed script.
  bool Play(const std::string& script, int frames);
  // Runs frames until `done` holds after a frame, at most `limit`; whether it came to hold.
  bool RunUntil(const std::function<bool()>& done, int limit);

  const std::vector<std::string>& Log() const { return log_; }
  // The log's lines without their frame prefix that start with `prefix`, in order.
  std::vector<std::string> Lines(const std::string& prefix) const;
  // The frame of the first line starting with `prefix` (after the frame), or -1.
  int FrameOf(const std::string& prefix) const;
  int Frame() const { return frame_; }
  void Note(const std::string& line);
  GameTestContext& Game() { return game_; }

 private:
  class EventRecorder;
  struct WatchedSound;

  void AfterFrame();
  void CheckSounds();
  void CheckStatistics();
  void CheckSocialCalls();

  GameTestContext& game_;
  std::unique_ptr<EventRecorder> events_;
  std::vector<WatchedSound> sounds_;
  std::vector<std::pair<const char*, int>> statistics_;
  std::size_t social_calls_seen_ = 0;
  std::vector<std::string> log_;
  int frame_ = 0;
};
