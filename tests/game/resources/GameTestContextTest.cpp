// The test context itself: touches from a script and from single reports reach the real input
// adapter frame by frame in the game's coordinates, frames move engine time exactly, the seed is
// fixed, and the bridge talks to the recording fake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/VyrCore/time/VyrTime.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "tests/game/context/GameTestContext.h"

namespace {

struct SeenTouch {
  int count;
  int x;
  int y;
  int frames;
};

// A screen that writes down the adapter's first touch at every tick.
class TouchRecordingPhase : public PhaseBase {
 public:
  explicit TouchRecordingPhase(std::vector<SeenTouch>& seen) : seen_(seen) {}
  int Tick(float) override {
    const QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter();
    const QexUITouch& touch = adapter->touches[0];
    seen_.push_back({adapter->NumTouches(), touch.x, touch.y, touch.frames});
    return 0;
  }
  void Draw(float, float) override {}

 private:
  std::vector<SeenTouch>& seen_;
};

class GameTestContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = &GameTestContext::Get();
    game_->SwitchScreen(2, [this](int) { return std::make_unique<TouchRecordingPhase>(seen_); });
  }
  void TearDown() override { game_->SwitchScreen(1, nullptr); }

  GameTestContext* game_ = nullptr;
  std::vector<SeenTouch> seen_;
};

TEST_F(GameTestContextTest, AScriptedSwipeReachesTheInputAdapterFrameByFrame) {
  ASSERT_TRUE(game_->LoadTouchScript("0 began 1 160 400\n2 moved 1 165 300\n4 ended 1 165 300\n"));
  game_->RunFrames(6);
  ASSERT_EQ(seen_.size(), 6u);
  const std::vector<int> counts{1, 1, 1, 1, 0, 0};
  for (std::size_t frame = 0; frame < counts.size(); ++frame)
    EXPECT_EQ(seen_[frame].count, counts[frame]) << frame;
  // Window points, origin top left, become game points with y up from the bottom of 480.
  EXPECT_EQ(seen_[0].x, 160);
  EXPECT_EQ(seen_[0].y, 80);
  EXPECT_EQ(seen_[0].frames, 0);
  EXPECT_EQ(seen_[2].x, 165);
  EXPECT_EQ(seen_[2].y, 180);
  EXPECT_EQ(seen_[3].frames, 3);
  EXPECT_FALSE(IPhoneApplication::GetInputAdapter()->GetBackButtonPressed());
}

TEST_F(GameTestContextTest, ABadScriptIsRefusedAndPlaysNothing) {
  EXPECT_FALSE(game_->LoadTouchScript("0 began 1 160\n"));
  game_->RunFrames(2);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1].count, 0);
}

TEST_F(GameTestContextTest, SingleTouchReportsTakeEffectAtTheNextFrame) {
  game_->Touch(plat::TouchListener::Phase::Began, 3, 20, 470);
  game_->RunFrames(1);
  game_->Touch(plat::TouchListener::Phase::Ended, 3, 20, 470);
  game_->RunFrames(1);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[0].count, 1);
  EXPECT_EQ(seen_[0].y, 10);
  EXPECT_EQ(seen_[1].count, 0);
}

TEST_F(GameTestContextTest, FramesMoveEngineTimeExactly) {
  const long long before = VyrTime::GetCurrentVyrTime().ToMicroSeconds();
  game_->RunFrames(30);
  EXPECT_NEAR(static_cast<double>(VyrTime::GetCurrentVyrTime().ToMicroSeconds() - before), 500000.0, 1.0);
  EXPECT_EQ(seen_.size(), 30u);
}

TEST_F(GameTestContextTest, TheBridgeTalksToTheFakeAndSoundRunsOnTheNullDriver) {
  EXPECT_EQ(VyrZuraDuzav::GetClient(), &game_->social());
  EXPECT_TRUE(AudioManager::IsInitialised());
  EXPECT_EQ(plat::AudioDevice::kindForNewDevices(), plat::AudioDevice::Kind::system);
  EXPECT_STREQ(std::getenv("ALSOFT_DRIVERS"), "null");
}

}  // namespace
