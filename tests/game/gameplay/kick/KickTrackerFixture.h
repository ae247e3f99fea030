// KickTrackerFixture: a kick tracker ticked by the real frame loop while a touch script plays
// through the input adapter; every frame's tracker state is written down for the test to read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/kick/KickTracker.h"
#include "tests/game/context/GameTestContext.h"

class KickTrackerFixture : public ::testing::Test {
 protected:
  struct FrameRecord {
    int touches = 0;
    uint8_t armed = 0;
    int gesture_points = 0;
    std::size_t histories = 0;
    VyrVector2 last_point;
  };

  void SetUp() override;
  void TearDown() override;

  // Plays `script` for `frames` frames (tracker ticking each).
  void Play(const std::string& script, int frames);
  // The frame at which the tracker armed; -1 when it never did.
  int ArmedFrame() const;

  GameTestContext* game_ = nullptr;
  std::unique_ptr<KickTracker> tracker_;
  std::vector<FrameRecord> frames_;
};
