// AudioManager: the sound switch and its stored value, music under the switch and other audio,
// and calls before Init and after Shutdown.
#include <gtest/gtest.h>

#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/audio/BackgroundAudio.h"
#include "framework/IPhoneApp/audio/OALManager.h"
#include "framework/IPhoneApp/audio/OggPlayer.h"
#include "tests/framework/IPhoneApp/audio/AudioTestSupport.h"

namespace {

using test_support::VyrLogCapture;

// Runs the static AudioManager through Init, use and Shutdown, and reads the effects of its calls
// from the OpenAL manager, the shared BackgroundAudio, the stored defaults and the log. Because
// that state outlives a single test, TearDown shuts the manager down if a test left it running and
// discards the music instance. Both steps come before the base TearDown takes away the clock and
// the file system.
class AudioManagerTest : public audio_test::AudioFixture {
 protected:
  void TearDown() override {
    if (AudioManager::IsInitialised()) AudioManager::Shutdown();
    BackgroundAudio::purgeSharedInstance();
    audio_test::AudioFixture::TearDown();
  }
};

TEST_F(AudioManagerTest, SoundOffRefusesEffectsAndMusicEvenForced) {
  AudioManager::Init();
  const int tone = AudioManager::LoadSound("fs:low.wav", 1.0f);
  ASSERT_GE(tone, 0);
  EXPECT_GE(AudioManager::StartSound(tone, true, 1.0f, 1.0f, nullptr), 0);
  AudioManager::SetSoundEnabled(false);
  EXPECT_TRUE(AudioManager::GetOALManager()->isMuted());
  EXPECT_TRUE(AudioManager::GetOALManager()->isPaused());
  EXPECT_TRUE(AudioManager::bgIsPaused());
  // The handle is still valid; the switch alone makes StartSound answer -1.
  EXPECT_EQ(AudioManager::StartSound(tone, false, 1.0f, 1.0f, nullptr), -1);
  AudioManager::bgPlayFile("music.ogg", false, false);
  // The last argument forces playback. That gets past other audio, but not past the sound switch.
  AudioManager::bgPlayFile("music.ogg", false, true);
  EXPECT_FALSE(AudioManager::bgIsPlaying());
  // The refusal comes before loading: no player was even created.
  EXPECT_EQ(BackgroundAudio::sharedInstance().player(), nullptr);

  AudioManager::SetSoundEnabled(true);
  EXPECT_FALSE(AudioManager::GetOALManager()->isMuted());
  // The handle from before the switch works again, so turning sound off did not free the sound.
  EXPECT_GE(AudioManager::StartSound(tone, false, 1.0f, 1.0f, nullptr), 0);
  AudioManager::bgPlayFile("music.ogg", false, false);
  EXPECT_TRUE(AudioManager::bgIsPlaying());
}

TEST_F(AudioManagerTest, OtherAudioLetsOnlyAForcedPlayThrough) {
  plat::AudioSession::shared().setOtherAudioPlaying(true);
  AudioManager::Init();
  AudioManager::bgPlayFile("music.ogg", false, false);
  EXPECT_FALSE(AudioManager::bgIsPlaying());
  AudioManager::bgPlayFile("music.ogg", false, true);
  EXPECT_TRUE(AudioManager::bgIsPlaying());
}

TEST_F(AudioManagerTest, SoundOffSurvivesIntoTheNextInit) {
  AudioManager::Init();
  EXPECT_TRUE(AudioManager::GetSoundEnabled());
  AudioManager::SetSoundEnabled(false);
  AudioManager::Shutdown();
  // The stored value is inverted, with true meaning sound off. No explicit save was needed to get
  // it there.
  EXPECT_TRUE(ns::UserDefaults::standardUserDefaults().boolForKey(AudioManager::kSoundOffKey));

  ns::UserDefaults::resetStandardUserDefaults();  // read back from the file
  AudioManager::Init();
  EXPECT_FALSE(AudioManager::GetSoundEnabled());
  EXPECT_TRUE(AudioManager::GetOALManager()->isMuted());
  AudioManager::SetSoundEnabled(true);
  // Writes the setting at once, without waiting for Shutdown.
  AudioManager::SaveSoundEnabledSetting();
  EXPECT_FALSE(ns::UserDefaults::standardUserDefaults().boolForKey(AudioManager::kSoundOffKey));
}

TEST_F(AudioManagerTest, CallsOutsideInitAndShutdownChangeNothing) {
  // Run twice, before the first Init and after a Shutdown, because both states must ignore the
  // same calls.
  const auto ignoredCalls = [] {
    EXPECT_EQ(AudioManager::LoadSound("fs:low.wav", 1.0f), -1);
    EXPECT_EQ(AudioManager::StartSound(0, false, 1.0f, 1.0f, nullptr), -1);
    EXPECT_FALSE(AudioManager::FreeBuffersPending());
    AudioManager::SetSoundEnabled(false);
    AudioManager::SaveSoundEnabledSetting();
    AudioManager::StopSound(0);
    AudioManager::StopAllSounds();
    AudioManager::FreeSound(0);
    AudioManager::ApplicationSuspended();
    AudioManager::ApplicationResumed(true);
    AudioManager::bgPlayFile("music.ogg", false, true);
    EXPECT_FALSE(AudioManager::bgIsPlaying());
    // Still true, although the lambda has just asked for false.
    EXPECT_TRUE(AudioManager::GetSoundEnabled());
  };
  ignoredCalls();
  EXPECT_TRUE(VyrLogCapture::Logged("AudioManager::LoadSound ignored: audio is not initialised"));
  // The key is absent altogether, so the ignored save wrote nothing.
  EXPECT_TRUE(ns::UserDefaults::standardUserDefaults().objectForKey(AudioManager::kSoundOffKey).isNull());

  AudioManager::Init();
  AudioManager::Shutdown();
  // Drops the messages of the first round, so the check below can be met only by the second.
  VyrLogCapture::lines().clear();
  ignoredCalls();
  EXPECT_TRUE(VyrLogCapture::Logged("AudioManager::SetSoundEnabled ignored"));
  // A stored true would mean that the ignored SetSoundEnabled(false) had got through.
  EXPECT_FALSE(ns::UserDefaults::standardUserDefaults().boolForKey(AudioManager::kSoundOffKey));
}

TEST_F(AudioManagerTest, FreedSoundKeepsFramesWaitingOneToTwoSeconds) {
  AudioManager::Init();
  AudioManager::FreeSound(AudioManager::LoadSound("fs:mono16.wav", 1.0f));
  // A freed sound's buffers linger for a while: they are still pending after 1 s and gone after 2
  // s. The manual clock makes both moments exact.
  EXPECT_TRUE(AudioManager::FreeBuffersPending());
  ns::RunLoop::main().advanceClock(1.0);
  EXPECT_TRUE(AudioManager::FreeBuffersPending());
  ns::RunLoop::main().advanceClock(1.0);
  EXPECT_FALSE(AudioManager::FreeBuffersPending());
}

TEST_F(AudioManagerTest, ShutdownWithSoundsAndMusicLeavesNothingBehind) {
  AudioManager::Init();
  const int tone = AudioManager::LoadSound("fs:mono16.wav", 1.0f);
  // Loaded but not played, so Shutdown has to release an idle sound as well as one in use.
  AudioManager::LoadSound("fs:mono16.wav", 1.0f);
  AudioManager::StartSound(tone, true, 1.0f, 1.0f, nullptr);
  AudioManager::bgPlayFile("music.ogg", false, false);
  // Mixing 0.2 s gets the effect and the music under way before the shutdown.
  Render(*AudioManager::GetOALManager()->device(), 0.2);
  AudioManager::Shutdown();
  EXPECT_EQ(BackgroundAudio::sharedInstance().player(), nullptr);
  EXPECT_FALSE(plat::AudioDevice::hasCurrentContext());
  EXPECT_FALSE(plat::AudioSession::shared().isActive());
  // Music cannot load without the context.
  EXPECT_FALSE(BackgroundAudio::sharedInstance().playFile("music.ogg"));
}

TEST_F(AudioManagerTest, SoundOffStopsTheOggStreams) {
  AudioManager::Init();
  OggPlayer* player = OggPlayer::GetInstance();
  ASSERT_NE(player, nullptr);
  auto stream = std::make_unique<OggStream>();
  ASSERT_TRUE(stream->Open((sound_test::Fixtures() / "short.ogg").c_str()));
  // The player takes ownership of the stream, so the test must look it up by its number from here
  // on.
  ASSERT_TRUE(player->AdoptStream(1, std::move(stream)));
  AudioManager::SetSoundEnabled(false);
  EXPECT_FALSE(player->HasStream(1));
  EXPECT_TRUE(VyrLogCapture::Logged("OggPlayer::StopAllStreams() on stream 1"));
}

TEST_F(AudioManagerTest, StopSoundWithMinusOneDoesNothing) {
  AudioManager::Init();
  const int source =
      AudioManager::StartSound(AudioManager::LoadSound("fs:low.wav", 1.0f), true, 1.0f, 1.0f, nullptr);
  // The first source is number 0, so zero is a valid source and cannot stand for failure.
  ASSERT_EQ(source, 0);
  // StartSound reports a refusal as -1, so a caller may pass its result on unchecked without
  // stopping another sound.
  AudioManager::StopSound(-1);
  EXPECT_TRUE(AudioManager::GetOALManager()->isPlaying(source));
  AudioManager::StopSound(source);
  EXPECT_FALSE(AudioManager::GetOALManager()->isPlaying(source));
}

}  // namespace
