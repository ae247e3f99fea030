// KickFixture: the frame-by-frame kick.
#include "tests/game/gameplay/kick/KickFixture.h"

#include "game/gameplay/flight/Kx8BallExtrapolationNode.h"
#include "tests/game/gameplay/kick/CallbackPhase.h"

// The factory must exist before NewKick resets it. From then on the screen's tick drives TickKick,
// so the kick runs inside the real frame loop.
void KickFixture::SetUp() {
  game_ = &GameTestContext::Get();
  ASSERT_TRUE(game_->started());
  camera_.SetPosition(kCameraPosition);
  factory_ = std::make_unique<KickParameterFactoryLocal>();
  factory_->SetCameraSystem(&camera_, filtered_camera_);
  NewKick();
  game_->SwitchScreen(
      2, [this](int) { return std::make_unique<CallbackPhase>([this](float dt) { TickKick(dt); }); });
}

void KickFixture::TearDown() {
  // Lifts a finger that a script may have left down. The screen's callback points to this fixture,
  // so it is replaced before the fixture goes.
  game_->Touch(plat::TouchListener::Phase::Cancelled, 0, 0.0f, 0.0f);
  game_->SwitchScreen(1, nullptr);
  game_->RunFrames(1);
}

// Lets one test play several kicks: the ball is new, but the node buffer is reused.
void KickFixture::NewKick() {
  factory_->ResetKick();
  ball_ = std::make_unique<Ball>();
  ball_->SetBuffer(&buffer_[0]);
  ball_->SetPosition(kBallPosition);
  ball_->kick_position = kBallPosition;
  simulation_.Reset();
  launch_.reset();
  goal_bound_at_launch_ = false;
  launch_frame_ = -1;
  frame_ = 0;
  kick_time_ = 0.0f;
  after_touch_.Reset();
  curve_count_ = 0;
  after_touches_.clear();
}

void KickFixture::Play(const std::string& script, int frames) {
  ASSERT_TRUE(game_->LoadTouchScript(script)) << script;
  game_->RunFrames(frames);
}

// The launch frame only launches; flight begins on the next one. Frames count from 0, so a launch
// on the fifth has frame 4.
void KickFixture::TickKick(float dt) {
  if (launch_) {
    Fly(dt);
  } else {
    factory_->Tick(dt);
    if (factory_->Kicked()) {
      launch_ = factory_->KickBall(simulation_, *ball_, VyrVector3::ZERO);
      goal_bound_at_launch_ = simulation_.IsGoalBound();
      launch_frame_ = frame_;
      ball_->time = 0.0f;
    }
  }
  ++frame_;
}

void KickFixture::Fly(float dt) {
  ball_->Tick(dt);
  simulation_.BallUpdate(*ball_, dt, blockers_);
  const AfterTouch reported = factory_->GetAfterTouch(kick_time_, dt);
  // The last set aftertouch is kept and goes on acting when later frames report none.
  if (reported.IsSet()) {
    after_touch_ = reported;
    after_touches_.push_back(reported);
  }
  if (kick_time_ < after_touch_.GetDuration()) {
    ++curve_count_;
    // Early on, the next frames will bend the flight again, so a short horizon is enough. With a
    // duration of 0.3, a time of 0.05 gives half a second and 0.15 gives five.
    const float horizon = after_touch_.GetDuration() < kick_time_ + 0.2f ? 5.0f : 0.5f;
    factory_->CurveBall(simulation_, *ball_, VyrVector3::ZERO, after_touch_.GetForce(kick_time_, dt),
                        after_touch_.GetVelocityChange(kick_time_, dt), horizon);
  }
  kick_time_ += dt;
}

std::optional<VyrVector3> KickFixture::GoalLineCrossing() const {
  const auto& positions = ball_->GetDrawnPositions();
  for (std::size_t i = 1; i < positions.size(); ++i) {
    const VyrVector3& a = positions[i - 1];
    const VyrVector3& b = positions[i];
    // Interpolates to z = 0: from 0.1 to -0.2 the share is 0.1 / 0.3, a third of the way. The
    // signs differ, so the divisor is above zero.
    if (a.z >= 0.0f && b.z < 0.0f) return a + (b - a) * (a.z / (a.z - b.z));
  }
  return std::nullopt;
}
