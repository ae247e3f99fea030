// OALManager through a loopback device: slot sharing and limits, source reuse, mute and pause,
// the deferred frees on the manual clock, the background and interruptions, refused files and
// slots, and what the mixer actually plays.
#include <gtest/gtest.h>

#include "framework/IPhoneApp/audio/OALManager.h"
#include "tests/framework/IPhoneApp/audio/AudioTestSupport.h"

namespace {

using audio_test::AudioFixture;
using audio_test::kRenderRate;
using sound_test::Magnitude;

// Every test starts with a fresh manager on a loopback device, whose sound exists only when a test
// renders it. Two kinds of time are moved by hand: Play renders samples and so lets sounds run and
// end, while advanceClock on the main run loop drives the manager's timers for deferred frees and
// the delayed return to the foreground.
class OALManagerTest : public AudioFixture {
 protected:
  // The fixture's own setup comes first because the manager opens its device during
  // initWithDefault. The fatal assertion keeps a test body from running without a device, which
  // Play dereferences.
  void SetUp() override {
    AudioFixture::SetUp();
    manager_ = std::make_unique<OALManager>();
    manager_->initWithDefault("default.wav");
    ASSERT_NE(manager_->device(), nullptr);
  }
  // The manager goes before the fixture it was built on. Some tests have already reset it
  // themselves, and a second reset of an empty pointer does nothing.
  void TearDown() override {
    manager_.reset();
    AudioFixture::TearDown();
  }
  // Returns the left channel of the rendered sound. Rendering also moves playback forward, so
  // callers may drop the result just to pass time. It needs a live device and can't be used after
  // teardownOpenAL, which leaves device() null.
  std::vector<int16_t> Play(double seconds) { return Left(Render(*manager_->device(), seconds)); }
  // OpenAL ramps a stop, pause or gain change over a few milliseconds: let that pass.
  void Settle() { Play(0.05); }

  // Held by pointer so that a test can destroy the manager midway and then run the clock or the
  // run loop without it.
  std::unique_ptr<OALManager> manager_;
};

TEST_F(OALManagerTest, SameNameSharesSlotFreedAfterSecondFree) {
  const int slot = manager_->loadSoundBuffer("fs:mono16.wav", 1.0f);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(manager_->loadSoundBuffer("fs:mono16.wav", 1.0f), slot);
  EXPECT_EQ(manager_->bufferUsage(slot), 2);
  EXPECT_NE(manager_->loadSoundBuffer("fs:stereo16.wav", 1.0f), slot);

  // Two loads of one name gave a count of 2, so this free only lowers it to 1: the name stays and
  // no data is queued. The next free reaches 0, clears the name and queues the data.
  manager_->freeSoundBuffer(slot);
  EXPECT_EQ(manager_->bufferFileName(slot), "fs:mono16.wav");
  EXPECT_FALSE(manager_->freeBuffersPending());
  manager_->freeSoundBuffer(slot);
  EXPECT_EQ(manager_->bufferFileName(slot), "");
  EXPECT_TRUE(manager_->freeBuffersPending());
  EXPECT_EQ(manager_->startSound(slot, false), -1);
}

TEST_F(OALManagerTest, SixtyFifthFileAnswersMinusOne) {
  const std::filesystem::path folder = documents_->folder() / "many";
  std::filesystem::create_directories(folder);
  // The bound is inclusive, so this makes one file more than there are slots: s0 to s64 for 64
  // slots. The contents are identical, which shows that sharing goes by file name and not by
  // samples.
  for (int i = 0; i <= OALManager::kSlotCount; ++i) {
    std::filesystem::copy_file(sound_test::Fixtures() / "mono8.wav",
                               folder / ("s" + std::to_string(i) + ".wav"));
  }
  for (int i = 0; i < OALManager::kSlotCount; ++i) {
    EXPECT_EQ(manager_->loadSoundBuffer("fs:" + (folder / ("s" + std::to_string(i) + ".wav")).string(), 1.0f),
              i);
  }
  EXPECT_EQ(manager_->loadSoundBuffer("fs:" + (folder / "s64.wav").string(), 1.0f), -1);
  // A name already loaded still shares its slot.
  EXPECT_EQ(manager_->loadSoundBuffer("fs:" + (folder / "s7.wav").string(), 1.0f), 7);
}

TEST_F(OALManagerTest, AllSourcesPlayingRefusesThenReusesAFinishedOne) {
  const int looped = manager_->loadSoundBuffer("fs:low.wav", 1.0f);
  const int once = manager_->loadSoundBuffer("fs:mono16.wav", 1.0f);
  for (int i = 0; i < OALManager::kSlotCount; ++i) {
    // Source 5 alone plays once; the others loop and so never free themselves. The gain of 0.01
    // keeps the sum of 64 sources low. Each start must return the next source index, as none has
    // finished yet.
    EXPECT_EQ(manager_->startSound(i == 5 ? once : looped, i != 5, 1.0f, 0.01f, nullptr), i);
  }
  EXPECT_EQ(manager_->startSound(looped, true), -1);
  Play(0.7);  // the half-second sound of slot 5 ends
  // A sound that ran out still counts as playing, because its source is only reclaimed when a
  // later start needs one.
  EXPECT_TRUE(manager_->isPlaying(5));
  // This start reclaims source 5. The next one finds nothing to reclaim, since no time has been
  // rendered and the new sound has not ended.
  EXPECT_EQ(manager_->startSound(once, false), 5);
  EXPECT_EQ(manager_->startSound(once, false), -1);
}

TEST_F(OALManagerTest, RefusedSlotsAnswerMinusOne) {
  // Valid slots are 0 to 63, so 64 is the first index past the end. The calls without a result
  // must simply return for these values.
  for (int slot : {-1, -64, 64, 1000}) {
    EXPECT_EQ(manager_->startSound(slot, false), -1) << slot;
    manager_->freeSoundBuffer(slot);
    manager_->stopSound(slot);
    EXPECT_FALSE(manager_->isPlaying(slot));
  }
  // In range but never loaded: OpenAL refuses the parameters, so nothing plays.
  EXPECT_EQ(manager_->startSound(3, false), -1);
  // Source 0 is the first one a fresh manager hands out, so a refused start must not leave it
  // marked as in use.
  EXPECT_FALSE(manager_->isPlaying(0));
}

TEST_F(OALManagerTest, EffectComesOutAtItsFrequencyAndStopsCleanly) {
  const int tone = manager_->loadSoundBuffer("fs:mono16.wav", 1.0f);
  const int source = manager_->startSound(tone, true);
  ASSERT_GE(source, 0);
  const std::vector<int16_t> heard = Play(0.4);
  EXPECT_EQ(sound_test::DominantFrequency(heard, kRenderRate, 200, 1000), 440.0);
  manager_->stopSound(source);
  // An explicit stop gives the source up at once, unlike a sound that ends by itself. The mixer
  // still ramps down, so silence is measured only after Settle.
  EXPECT_FALSE(manager_->isPlaying(source));
  Settle();
  EXPECT_LT(sound_test::Rms(Play(0.1)), sound_test::kSilentRms);
}

TEST_F(OALManagerTest, TwoSourcesMix) {
  manager_->startSound(manager_->loadSoundBuffer("fs:mono16.wav", 1.0f), true);
  const int low = manager_->startSound(manager_->loadSoundBuffer("fs:low.wav", 1.0f), true);
  const std::vector<int16_t> both = Play(0.4);
  EXPECT_GT(Magnitude(both, 440.0, kRenderRate), 500.0);
  EXPECT_GT(Magnitude(both, 330.0, kRenderRate), 500.0);
  manager_->stopSound(low);
  Settle();
  const std::vector<int16_t> one = Play(0.2);
  EXPECT_GT(Magnitude(one, 440.0, kRenderRate), 500.0);
  // Only the 330 Hz source was stopped; measuring both frequencies in one render shows that the
  // stop left its neighbour alone.
  EXPECT_LT(Magnitude(one, 330.0, kRenderRate), 20.0);
}

TEST_F(OALManagerTest, UnmuteRestoresTheBufferDefaultGain) {
  const int tone = manager_->loadSoundBuffer("fs:low.wav", 0.5f);
  manager_->startSound(tone, true, 1.0f, 0.2f, nullptr);
  Settle();
  // For one looped tone the RMS level grows in proportion to gain, so the ratio of two
  // measurements gives the ratio of the two gains.
  const double started = sound_test::Rms(Play(0.3));
  manager_->MuteVolume(true);
  EXPECT_TRUE(manager_->isMuted());
  Settle();
  EXPECT_LT(sound_test::Rms(Play(0.1)), sound_test::kSilentRms);
  manager_->MuteVolume(false);
  Settle();
  const double unmuted = sound_test::Rms(Play(0.3));
  // Started at 0.2 x 0.5; unmuted at the default gain 0.5 alone.
  EXPECT_NEAR(unmuted / started, 5.0, 0.3);
}

TEST_F(OALManagerTest, PauseAndResumeTouchOnlySourcesInTheMatchingState) {
  manager_->startSound(manager_->loadSoundBuffer("fs:low.wav", 1.0f), true);
  const int finished = manager_->startSound(manager_->loadSoundBuffer("fs:mono16.wav", 1.0f), false);
  Play(0.7);  // the 440 Hz sound ends but keeps its slot until reclaimed
  ASSERT_TRUE(manager_->isPlaying(finished));
  // OpenAL's play call restarts a stopped source from its beginning. Resuming must therefore pick
  // out sources that are really paused, or the finished 440 Hz sound, which still holds its
  // source, would be heard again.
  manager_->pause(true);
  EXPECT_TRUE(manager_->isPaused());
  Settle();
  EXPECT_LT(sound_test::Rms(Play(0.1)), sound_test::kSilentRms);
  manager_->pause(false);
  const std::vector<int16_t> resumed = Play(0.3);
  EXPECT_GT(Magnitude(resumed, 330.0, kRenderRate), 500.0);
  EXPECT_LT(Magnitude(resumed, 440.0, kRenderRate), 20.0);  // the finished one stayed finished
}

TEST_F(OALManagerTest, FreedDataWaitsOneToTwoSecondsOnTheRunLoopClock) {
  const int slot = manager_->loadSoundBuffer("fs:mono16.wav", 1.0f);
  manager_->freeSoundBuffer(slot);
  EXPECT_TRUE(manager_->freeBuffersPending());
  ns::RunLoop::main().advanceClock(1.5);
  EXPECT_TRUE(manager_->freeBuffersPending());
  // A second block queued later keeps the timer going until it too is old enough.
  manager_->freeSoundBuffer(manager_->loadSoundBuffer("fs:low.wav", 1.0f));
  // The second block was queued at 1.5 s. Now, at 2.1 s, it is 0.6 s old and must stay; at 3.1 s
  // it is 1.6 s old and gone. The flag covers the whole queue, so it remains true while either
  // block waits.
  ns::RunLoop::main().advanceClock(0.6);
  EXPECT_TRUE(manager_->freeBuffersPending());
  ns::RunLoop::main().advanceClock(1.0);
  EXPECT_FALSE(manager_->freeBuffersPending());
}

TEST_F(OALManagerTest, BufferAPlayedSourceStillHoldsIsFreed) {
  const int slot = manager_->loadSoundBuffer("fs:mono16.wav", 1.0f);
  manager_->startSound(slot, false);
  Play(0.7);
  // The ended source still has the buffer attached, and OpenAL refuses to delete a buffer in that
  // state. The source has to let go of it first; the pending flag then shows that the delete
  // succeeded, since data is queued only after that.
  manager_->freeSoundBuffer(slot);
  EXPECT_TRUE(manager_->freeBuffersPending());
  // The slot's next sound plays its own samples, not the old buffer's.
  const int next = manager_->loadSoundBuffer("fs:low.wav", 1.0f);
  EXPECT_EQ(next, slot);
  manager_->startSound(next, true);
  EXPECT_EQ(sound_test::DominantFrequency(Play(0.3), kRenderRate, 200, 1000), 330.0);
}

TEST_F(OALManagerTest, DelayedForegroundRefusesPlaysForTwoSeconds) {
  const int tone = manager_->loadSoundBuffer("fs:mono16.wav", 1.0f);
  manager_->applicationDidEnterBackground();
  EXPECT_EQ(plat::AudioSession::shared().getProperty(plat::AudioSession::kPropertyAudioCategory, 4, nullptr),
            plat::AudioSession::kStatusBadPropertySize);
  // Passing true postpones the enable, so the manager stays suspended and refuses starts although
  // the application is in front again.
  manager_->applicationWillEnterForeground(true);
  EXPECT_TRUE(manager_->isSuspended());
  EXPECT_EQ(manager_->startSound(tone, false), -1);
  ns::RunLoop::main().advanceClock(1.9);
  EXPECT_EQ(manager_->startSound(tone, false), -1);
  // Total time is now 1.9 + 0.2 = 2.1 s, just past the two-second delay.
  ns::RunLoop::main().advanceClock(0.2);
  EXPECT_FALSE(manager_->isSuspended());
  const int source = manager_->startSound(tone, true);
  EXPECT_GE(source, 0);
  EXPECT_GT(sound_test::Rms(Play(0.2)), 1000.0);
  EXPECT_TRUE(test_support::VyrLogCapture::Logged("Process conext"));
}

TEST_F(OALManagerTest, BackToTheBackgroundBeforeTheDelayedEnableKeepsTheSoundOff) {
  const int tone = manager_->loadSoundBuffer("fs:low.wav", 1.0f);
  manager_->applicationDidEnterBackground();
  manager_->applicationWillEnterForeground(true);
  ns::RunLoop::main().advanceClock(1.0);
  // The pending enable is due at 2.0 s and this happens at 1.0 s. Entering the background has to
  // cancel it; otherwise the clock, which next moves to 4.0 s, would make the context current
  // behind the application's back.
  manager_->applicationDidEnterBackground();
  ns::RunLoop::main().advanceClock(3.0);  // past the moment the first return would have enabled OpenAL
  EXPECT_TRUE(manager_->isSuspended());
  EXPECT_FALSE(plat::AudioDevice::hasCurrentContext());
  EXPECT_EQ(manager_->startSound(tone, true), -1);
  EXPECT_FALSE(test_support::VyrLogCapture::Logged("Make context current"));

  // The next return to the foreground brings the sound back as usual.
  manager_->applicationWillEnterForeground(true);
  ns::RunLoop::main().advanceClock(2.1);
  EXPECT_FALSE(manager_->isSuspended());
  EXPECT_GE(manager_->startSound(tone, true), 0);
  EXPECT_GT(sound_test::Rms(Play(0.2)), 1000.0);

  // Torn down while an enable waits, nothing of the manager runs later.
  manager_->applicationDidEnterBackground();
  manager_->applicationWillEnterForeground(true);
  // The waiting enable refers to the manager, so destruction must cancel it before the clock moves
  // on.
  manager_.reset();
  // Lines logged by the successful return above could match the check below, so they are dropped
  // first.
  test_support::VyrLogCapture::lines().clear();
  ns::RunLoop::main().advanceClock(3.0);
  EXPECT_FALSE(test_support::VyrLogCapture::Logged("Make context current"));
}

TEST_F(OALManagerTest, ASlotWhoseBufferOutlivedItsFreeIsCleanedBeforeReuse) {
  const int slot = manager_->loadSoundBuffer("fs:mono16.wav", 1.0f);
  manager_->applicationDidEnterBackground();  // no context is current: every delete attempt fails
  manager_->freeSoundBuffer(slot);
  EXPECT_EQ(manager_->bufferFileName(slot), "");
  // Data may be released only once OpenAL has deleted its buffer. The delete failed here, so
  // nothing is queued, even though the slot's name is already cleared.
  EXPECT_FALSE(manager_->freeBuffersPending());  // the buffer and its data are kept
  // Passing false enables sound without the delay, so the load below works with no clock advance.
  manager_->applicationWillEnterForeground(false);

  // The next load into the slot deletes the old buffer first and queues its data for release,
  // instead of overwriting both.
  const int next = manager_->loadSoundBuffer("fs:low.wav", 1.0f);
  EXPECT_EQ(next, slot);
  // Loading queues nothing by itself, so a pending block here can only be the old buffer's data.
  EXPECT_TRUE(manager_->freeBuffersPending());
  manager_->startSound(next, true);
  EXPECT_EQ(sound_test::DominantFrequency(Play(0.3), kRenderRate, 200, 1000), 330.0);
}

TEST_F(OALManagerTest, SessionCategoryFollowsOtherAudio) {
  uint32_t category = 0;
  plat::AudioSession& session = plat::AudioSession::shared();
  session.getProperty(plat::AudioSession::kPropertyAudioCategory, 4, &category);
  EXPECT_EQ(category, plat::AudioSession::kCategorySoloAmbient);
  EXPECT_TRUE(session.isActive());
  manager_->applicationDidEnterBackground();
  // The flag changes while the application is in the background because the category is chosen
  // again on the return. Without other audio it was solo ambient; with it, ambient lets both be
  // heard.
  session.setOtherAudioPlaying(true);
  manager_->applicationWillEnterForeground(false);
  session.getProperty(plat::AudioSession::kPropertyAudioCategory, 4, &category);
  EXPECT_EQ(category, plat::AudioSession::kCategoryAmbient);
  EXPECT_TRUE(OALManager::isOtherAppPlayingAudio());
}

TEST_F(OALManagerTest, InterruptionStopsSoundsAndTheEndPlaysAgain) {
  const int tone = manager_->loadSoundBuffer("fs:low.wav", 1.0f);
  const int source = manager_->startSound(tone, true);
  plat::AudioSession::shared().beginInterruption();
  EXPECT_FALSE(manager_->wasInterrupted());  // delivered on the main run loop
  ns::RunLoop::main().runUntilIdle();
  EXPECT_TRUE(manager_->wasInterrupted());
  // The interruption gives up the source instead of pausing it, which is why even a looped sound
  // stays silent after the end.
  EXPECT_FALSE(manager_->isPlaying(source));
  plat::AudioSession::shared().endInterruption();
  ns::RunLoop::main().runUntilIdle();
  EXPECT_FALSE(manager_->wasInterrupted());
  Settle();
  EXPECT_LT(sound_test::Rms(Play(0.1)), sound_test::kSilentRms);  // not restarted
  // The buffer stays loaded through the interruption, so the same slot plays again without a new
  // load.
  EXPECT_GE(manager_->startSound(tone, true), 0);
  EXPECT_GT(sound_test::Rms(Play(0.2)), 1000.0);
}

TEST_F(OALManagerTest, InterruptionAfterTheManagerWentCallsNothing) {
  plat::AudioSession::shared().beginInterruption();
  // The interruption notice is still queued at this point. Running the loop afterwards must not
  // reach the destroyed manager.
  manager_.reset();
  ns::RunLoop::main().runUntilIdle();
  EXPECT_FALSE(plat::AudioSession::shared().isInitialized());
}

TEST_F(OALManagerTest, TeardownFreesAFileLoadedTwice) {
  const int slot = manager_->loadSoundBuffer("fs:mono16.wav", 1.0f);
  manager_->loadSoundBuffer("fs:mono16.wav", 1.0f);
  manager_->startSound(slot, true);
  // The slot has a count of 2 and a playing source. Teardown must release it whatever the count,
  // and must stop the source before the buffer can be deleted.
  manager_->teardownOpenAL();
  EXPECT_EQ(manager_->bufferUsage(slot), 0);
  EXPECT_EQ(manager_->bufferFileName(slot), "");
  EXPECT_FALSE(manager_->isPlaying(0));
  EXPECT_EQ(manager_->device(), nullptr);
  EXPECT_TRUE(manager_->freeBuffersPending());  // its data waits out the grace time
}

TEST_F(OALManagerTest, TeardownInTheBackgroundStillDeletesTheBuffers) {
  manager_->loadSoundBuffer("fs:mono16.wav", 1.0f);
  manager_->applicationDidEnterBackground();  // no context is current
  // OpenAL calls need a current context, so teardown has to make its own current before deleting.
  // If the deletes failed, no data would be queued.
  manager_->teardownOpenAL();
  EXPECT_TRUE(manager_->freeBuffersPending());  // deleted, its data queued
}

TEST_F(OALManagerTest, MissingFileIsNotLoaded) {
  ::testing::internal::CaptureStdout();
  // The message goes to standard output and not to the log, so the capture has to be running
  // before the load.
  EXPECT_EQ(manager_->loadSoundBuffer("fs:nothing.wav", 1.0f), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Could not find file!");
  EXPECT_EQ(manager_->bufferFileName(0), "");
}

TEST_F(OALManagerTest, UndecodableFilesAreNotLoaded) {
  // The two files fail at different stages: this one opens but has too many channels, while the
  // Ogg file is refused on opening. Neither may leave a name in slot 0, the first free one, or
  // data in the queue.
  EXPECT_EQ(manager_->loadSoundBuffer("fs:three.wav", 1.0f), -1);
  EXPECT_TRUE(test_support::VyrLogCapture::Logged(
      "MyGetOpenALAudioData - Unsupported Format, channel count is greater than stereo"));
  EXPECT_EQ(manager_->loadSoundBuffer("fs:music.ogg", 1.0f), -1);
  EXPECT_TRUE(test_support::VyrLogCapture::Logged("AudioFileOpenWithCallbacks FAILED"));
  EXPECT_EQ(manager_->bufferFileName(0), "");
  EXPECT_FALSE(manager_->freeBuffersPending());
}

TEST(OALManagerWithoutDevice, RunsSilent) {
  // The kind applies to devices opened later, so it is set before the manager exists. It is shared
  // by the whole process and must be put back. The checks between are non-fatal, so the restoring
  // line is reached even when one fails, and the inner scope destroys the manager first.
  plat::AudioDevice::setKindForNewDevices(plat::AudioDevice::Kind::none);
  {
    OALManager manager;
    manager.initWithDefault("default.wav");
    EXPECT_EQ(manager.device(), nullptr);
    EXPECT_EQ(manager.loadSoundBuffer("fs:mono16.wav", 1.0f), -1);
    EXPECT_EQ(manager.startSound(0, false), -1);
    manager.stopAllSounds();
    manager.pause(true);
    manager.MuteVolume(true);
  }
  plat::AudioDevice::setKindForNewDevices(plat::AudioDevice::Kind::loopback);
}

}  // namespace
