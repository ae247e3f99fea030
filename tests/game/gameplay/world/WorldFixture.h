// WorldFixture: a game world with its small owner, played by the scenario runner on the game test
// context (loopback sound, so started sounds are seen). Each frame the owner's update time takes the
// frame and the world ticks with `level_set`; the world draws when the frame is drawn. The runner
// records the world's and the mode's events, the world's sounds, statistics and social calls.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/events/LevelInfo.h"
#include "game/gameplay/world/GameWorld.h"
#include "tests/game/context/ScenarioRunner.h"
#include "tests/game/gameplay/world/TestWorldOwner.h"

class WorldFixture : public ::testing::Test {
 protected:
  static constexpr VyrVector3 kDemoSpot{1.0f, 0.0f, 12.0f};
  static constexpr int kFlightLimit = 600;

  void SetUp() override;
  void TearDown() override;
  // A fresh owner, world and runner (SetUp builds the first); StopWorld takes them down.
  void StartWorld();
  void StopWorld();

  // The swipe of demonstration kick `index` from the next frame, then frames until the kick has
  // finished (at most kFlightLimit); whether it finished.
  bool PlayExampleKick(int index);
  // Frames until `done` holds, at most kFlightLimit.
  bool RunUntil(const std::function<bool()>& done) { return runner->RunUntil(done, kFlightLimit); }
  // The names of the recorded events in order ("NewKick", "BallKicked", ...).
  std::vector<std::string> EventNames() const;
  bool KickHasFinished() const;

  LevelInfo level_set{LevelInfo::kSuddenDeath};
  std::unique_ptr<TestWorldOwner> owner;
  std::unique_ptr<GameWorld> world;
  std::unique_ptr<ScenarioRunner> runner;
};
