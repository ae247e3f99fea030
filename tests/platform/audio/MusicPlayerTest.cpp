// plat::MusicPlayer with a loopback device of its own: the context it needs, the end of the last
// loop (back to the start, delegate told on the main run loop) and release from another thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "tests/platform/audio/SoundFixtures.h"

namespace {

using plat::AudioDevice;
using plat::MusicPlayer;

// Plays Ogg files through a loopback device, whose output is mixed when the test asks for it, so
// playback advances in step with a manual clock instead of real time. The fixture opens the device
// and makes its context current before a player can be created. Listen then alternates run loop,
// mixing and clock, and the recorder keeps what the player reports to its delegate, including the
// thread it was told on.
class FinishRecorder : public MusicPlayer::Delegate {
 public:
  void musicPlayerDidFinishPlaying(MusicPlayer&, bool successfully) override {
    ++finished;
    onMainThread = ns::RunLoop::isMainThread();
    success = successfully;
  }
  int finished = 0;
  bool onMainThread = false;
  bool success = false;
};

class MusicPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver choice already in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The kind applies to devices opened afterwards, so it is set before open.
    AudioDevice::setKindForNewDevices(AudioDevice::Kind::loopback);
    ns::RunLoop::main().setClock(clock_);
    device_ = AudioDevice::open();
    ASSERT_NE(device_, nullptr);
    ASSERT_TRUE(device_->makeCurrent());
  }
  void TearDown() override {
    // Work posted by players, such as deleting their OpenAL objects, has to run while the device
    // still exists; the clock is taken away last.
    ns::RunLoop::main().runUntilIdle();
    device_.reset();
    ns::RunLoop::main().setClock(nullptr);
  }
  // Mixes in 50 ms steps with the clock moving along.
  void Listen(double seconds) {
    // 2205 frames in 50 ms is 44100 frames a second, with two interleaved samples to a frame.
    std::vector<int16_t> block(2 * 2205);
    // 0.05 has no exact binary form, so the sum may fall just short of the target and cost one
    // extra step.
    for (double done = 0.0; done < seconds; done += 0.05) {
      ns::RunLoop::main().runUntilIdle();
      device_->render(block.data(), 2205);
      ns::RunLoop::main().advanceClock(0.05);
    }
    ns::RunLoop::main().runUntilIdle();
  }

  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>(10.0);
  std::unique_ptr<AudioDevice> device_;
};

TEST_F(MusicPlayerTest, NeedsACurrentContext) {
  // Undoes the makeCurrent of SetUp; the file itself is one that another case plays, so the
  // missing context is the sole reason for the refusal.
  AudioDevice::clearCurrent();
  std::string error;
  EXPECT_EQ(MusicPlayer::create(sound_test::Fixtures() / "short.ogg", &error), nullptr);
  EXPECT_EQ(error, "no audio output is open");
}

TEST_F(MusicPlayerTest, RefusedFiles) {
  const struct {
    const char* file;
    const char* error;
  } cases[] = {
      {"missing.ogg", "the file could not be read"},
      {"stereo16.wav", "the file is not an Ogg Vorbis stream"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(MusicPlayer::create(sound_test::Fixtures() / c.file, &error), nullptr) << c.file;
    EXPECT_EQ(error, c.error) << c.file;
  }
}

TEST_F(MusicPlayerTest, LastLoopEndsAtTheStartAndTellsTheDelegate) {
  std::string error;
  std::shared_ptr<MusicPlayer> player = MusicPlayer::create(sound_test::Fixtures() / "short.ogg", &error);
  ASSERT_NE(player, nullptr) << error;
  EXPECT_EQ(player->numberOfChannels(), 2);
  FinishRecorder recorder;
  player->setDelegate(&recorder);
  player->play();
  Listen(0.3);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(recorder.finished, 0);
  // The sound is still playing after about 0.3 s and must have ended by about 0.7 s.
  Listen(0.4);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->currentTime(), 0.0);
  EXPECT_EQ(recorder.finished, 1);
  EXPECT_TRUE(recorder.onMainThread);
  EXPECT_TRUE(recorder.success);
}

TEST_F(MusicPlayerTest, ReleasedOnAnotherThreadWhilePlaying) {
  std::string error;
  std::shared_ptr<MusicPlayer> player = MusicPlayer::create(sound_test::Fixtures() / "music.ogg", &error);
  ASSERT_NE(player, nullptr);
  player->play();
  Listen(0.2);
  // The move leaves the thread with the test's reference, and join makes sure the release has
  // happened before the source is looked at.
  std::thread([released = std::move(player)]() mutable { released.reset(); }).join();
  // Its OpenAL objects go on the main run loop (its source was the context's first, name 1).
  EXPECT_EQ(alIsSource(1), AL_TRUE);
  // Listen runs the main loop, which carries out the deletion queued by the release.
  Listen(0.1);
  EXPECT_EQ(alIsSource(1), AL_FALSE);
}

}  // namespace
