// The frame loop and the sound: a phase change waits whole frames while freed sample data is still
// pending; life-cycle events suspend and resume the sound with the frame timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/VyrCore/time/VyrTimeScaled.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/audio/OALManager.h"
#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSession.h"
#include "platform/gfx/TouchSource.h"
#include "tests/framework/IPhoneApp/shell/ShellFixture.h"

namespace shell_test {
namespace {

// A short mono 16-bit WAVE tone.
void WriteTone(const std::filesystem::path& file) {
  const uint32_t samples = 2205;
  const auto u32 = [](std::ofstream& out, uint32_t value) { out.write(reinterpret_cast<const char*>(&value), 4); };
  const auto u16 = [](std::ofstream& out, uint16_t value) { out.write(reinterpret_cast<const char*>(&value), 2); };
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  u32(out, 36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(out, 16);
  u16(out, 1);
  u16(out, 1);
  u32(out, 22050);
  u32(out, 44100);
  u16(out, 2);
  u16(out, 16);
  out.write("data", 4);
  u32(out, samples * 2);
  for (uint32_t i = 0; i < samples; ++i) u16(out, static_cast<uint16_t>((i % 50) * 400));
}

class AudioFrameTest : public ShellTest {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);
    plat::AudioDevice::setKindForNewDevices(plat::AudioDevice::Kind::loopback);
    plat::AudioSession::shared().setOtherAudioPlaying(false);
    ShellTest::SetUp();
    WriteTone(bundle_ / "tone.wav");
    ASSERT_TRUE(Start(DefaultConfig()));
    AudioManager::Init();
  }
  void TearDown() override {
    AudioManager::Shutdown();
    ShellTest::TearDown();
  }
};

TEST_F(AudioFrameTest, APhaseChangeWaitsWholeFramesWhileFreesArePending) {
  const int buffer = AudioManager::LoadSound("fs:tone.wav", 1.0f);
  ASSERT_GE(buffer, 0);
  plat::TouchSource touches;
  ASSERT_TRUE(touches.loadScript("0 began 1 10 10\n"));
  touches.deliverFrame(0, controller());
  journal_.tick_results.assign(static_cast<std::size_t>(journal_.ticks) + 1, 0);
  journal_.tick_results.back() = 3;
  RunFrames(1);  // asks for phase 3; the title screen goes at the end of this frame
  AudioManager::FreeSound(buffer);
  ASSERT_TRUE(AudioManager::FreeBuffersPending());
  const int ticks = journal_.ticks;
  const int draws = journal_.draws;
  const int age = IPhoneApplication::GetInputAdapter()->touches[0].frames;
  const float game_time = VyrTimeScaled::absolute_game_time;
  RunFrames(30);
  EXPECT_EQ(journal_.ticks, ticks);
  EXPECT_EQ(journal_.draws, draws);
  EXPECT_EQ(IPhoneApplication::GetInputAdapter()->touches[0].frames, age);
  EXPECT_EQ(VyrTimeScaled::absolute_game_time, game_time);
  EXPECT_EQ(controller().gameWorld(), nullptr);
  EXPECT_EQ(journal_.events.back(), "delete -1");

  RunFrames(120);  // 2.5 s: the data is freed within 2 s
  EXPECT_FALSE(AudioManager::FreeBuffersPending());
  EXPECT_GT(journal_.ticks, ticks);
  EXPECT_EQ(controller().screenMode(), 3);
  EXPECT_NE(std::find(journal_.events.begin(), journal_.events.end(), "build 3"), journal_.events.end());
}

TEST_F(AudioFrameTest, LifeCycleEventsStopAndStartTimerAndSound) {
  controller().lifeCycle(plat::TouchListener::LifeCycle::ResignActive);
  controller().lifeCycle(plat::TouchListener::LifeCycle::EnterBackground);
  EXPECT_FALSE(controller().animTimer().isAnimating());
  EXPECT_TRUE(test_support::VyrLogCapture::Logged("applicationDidEnterBackround - start"));
  EXPECT_TRUE(test_support::VyrLogCapture::Logged("animTimer Stopped"));
  controller().lifeCycle(plat::TouchListener::LifeCycle::EnterForeground);
  controller().lifeCycle(plat::TouchListener::LifeCycle::BecomeActive);
  EXPECT_TRUE(controller().animTimer().isAnimating());
  EXPECT_TRUE(test_support::VyrLogCapture::Logged("animTimer Started"));
  // The sound comes back a moment after the frames (a delayed resume).
  EXPECT_TRUE(AudioManager::GetOALManager()->isSuspended());
  RunFrames(150);
  EXPECT_FALSE(AudioManager::GetOALManager()->isSuspended());
}

// Minimised, restored and minimised again within the 2 s the sound waits after a return: it stays
// off in the background and comes back only with the next return.
TEST_F(AudioFrameTest, ASecondMinimiseBeforeTheSoundCameBackKeepsItOff) {
  const int buffer = AudioManager::LoadSound("fs:tone.wav", 1.0f);
  ASSERT_GE(buffer, 0);
  plat::TouchSource script;
  ASSERT_TRUE(
      script.loadScript("10 resign\n10 background\n40 foreground\n40 active\n70 resign\n70 background\n"
                        "400 foreground\n400 active\n"));
  auto play = [&](int from, int to) {
    for (int frame = from; frame < to; ++frame) {
      script.deliverFrame(frame, controller());
      RunFrames(1);
    }
  };
  play(0, 400);  // five seconds in the background after the second minimise
  EXPECT_TRUE(controller().applicationSuspended());
  EXPECT_TRUE(AudioManager::GetOALManager()->isSuspended());
  EXPECT_FALSE(plat::AudioDevice::hasCurrentContext());
  EXPECT_EQ(AudioManager::StartSound(buffer, true, 1.0f, 1.0f, nullptr), -1);

  play(400, 540);
  EXPECT_FALSE(controller().applicationSuspended());
  EXPECT_FALSE(AudioManager::GetOALManager()->isSuspended());
  EXPECT_GE(AudioManager::StartSound(buffer, false, 1.0f, 1.0f, nullptr), 0);
}

}  // namespace
}  // namespace shell_test
