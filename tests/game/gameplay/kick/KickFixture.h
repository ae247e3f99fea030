// KickFixture: the local kick factory played the way the world plays a kick, inside the real frame
// loop while a touch script runs through the input adapter. Each frame the factory ticks; on the
// frame it reports a kick, the ball is launched (no wind); on every later frame the ball advances,
// the simulation updates it, and for the aftertouch window the factory's aftertouch bends the
// flight through CurveBall (horizon 5 s near the window's end, else 0.5 s).
//
// The camera stands at (0, 0.5, 14) unless a test moves it; the ball starts at (0, 0.11, 12).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/GameCore3D/camera/CameraSystem.h"
#include "game/gameplay/flight/AfterTouch.h"
#include "game/gameplay/flight/Simulation.h"
#include "game/gameplay/kick/KickParameterFactoryLocal.h"
#include "game/gameplay/world/Ball.h"
#include "game/gameplay/world/FilteredCamera.h"
#include "tests/game/context/GameTestContext.h"

class BlockerObject;

class KickFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr VyrVector3 kCameraPosition{0.0f, 0.5f, 14.0f};
  static constexpr VyrVector3 kBallPosition{0.0f, 0.11f, 12.0f};

  void SetUp() override;
  void TearDown() override;

  // Forgets the last kick: the factory reset, a fresh ball at kBallPosition on the buffer.
  void NewKick();
  // Plays `script` for `frames` frames.
  void Play(const std::string& script, int frames);
  // Where the ball first crossed the goal line (z = 0) between two drawn positions, interpolated;
  // none when it did not.
  std::optional<VyrVector3> GoalLineCrossing() const;

  GameTestContext* game_ = nullptr;
  CameraSystem camera_;
  FilteredCamera filtered_camera_;
  std::unique_ptr<KickParameterFactoryLocal> factory_;
  std::unique_ptr<Kx8BallExtrapolationNode[]> buffer_ =
      Kx8BallExtrapolator::CreateExtrapolationBuffer(Simulation::kBufferNodes);
  Simulation simulation_;
  std::unique_ptr<Ball> ball_;
  VyrVector<BlockerObject*> blockers_;

  // What the kick did.
  std::optional<Simulation::KickBallParameters> launch_;
  bool goal_bound_at_launch_ = false;
  int launch_frame_ = -1;
  int frame_ = 0;
  float kick_time_ = 0.0f;
  AfterTouch after_touch_;
  int curve_count_ = 0;
  // Aftertouches the factory reported set, in order.
  std::vector<AfterTouch> after_touches_;

 private:
  void TickKick(float dt);
  void Fly(float dt);
};
