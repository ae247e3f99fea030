// KickTrackerFixture: the screen that ticks the tracker and records it.
#include "tests/game/gameplay/kick/KickTrackerFixture.h"

#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "tests/game/gameplay/kick/CallbackPhase.h"

void KickTrackerFixture::SetUp() {
  game_ = &GameTestContext::Get();
  ASSERT_TRUE(game_->started());
  tracker_ = std::make_unique<KickTracker>();
  // The callback captures this fixture and writes one record per frame after the tick, so
  // frames_[i] holds the state the tracker reached on frame i.
  game_->SwitchScreen(2, [this](int) {
    return std::make_unique<CallbackPhase>([this](float dt) {
      tracker_->Tick(dt);
      FrameRecord record;
      record.touches = IPhoneApplication::GetInputAdapter()->NumTouches();
      record.armed = tracker_->GetArmed();
      const QexGesture& gesture = tracker_->GetGesture();
      record.gesture_points = gesture.GetNumPoints();
      // An empty gesture has no last point to index; last_point then keeps its default.
      if (record.gesture_points > 0) record.last_point = gesture.GetPoint(record.gesture_points - 1);
      record.histories = tracker_->GetHistories().size();
      frames_.push_back(record);
    });
  });
}

void KickTrackerFixture::TearDown() {
  // No finger outlives its test.
  game_->Touch(plat::TouchListener::Phase::Cancelled, 0, 0.0f, 0.0f);
  // The running phase still points at this fixture, so it is replaced while tracker_ and frames_
  // exist.
  game_->SwitchScreen(1, nullptr);
  game_->RunFrames(1);
}

void KickTrackerFixture::Play(const std::string& script, int frames) {
  ASSERT_TRUE(game_->LoadTouchScript(script)) << script;
  game_->RunFrames(frames);
}

// The index is a script frame only if frames_ was empty when the script began; tests playing
// several swipes clear it first.
int KickTrackerFixture::ArmedFrame() const {
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    if (frames_[i].armed != 0) return static_cast<int>(i);
  }
  return -1;
}
