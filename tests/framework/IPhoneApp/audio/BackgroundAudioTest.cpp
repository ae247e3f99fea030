// BackgroundAudio over the music player in the OpenAL manager's loopback context: replays, pause
// and stop bookkeeping, fades on the manual clock, suspension, queued loads, seeking, loops,
// metering, and the session's status messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/IPhoneApp/audio/BackgroundAudio.h"
#include "framework/IPhoneApp/audio/OALManager.h"
#include "tests/framework/IPhoneApp/audio/AudioTestSupport.h"
#include "tests/support/RunLoopPump.h"

namespace {

using sound_test::DominantFrequency;
using test_support::VyrLogCapture;

// Plays real files through the shared BackgroundAudio and judges the result by the samples a
// loopback device mixes, by the playback position and by the log. Listen moves audio and clock
// forward together, while fade tests may advance the clock alone because the fade runs on timers.
// The OALManager supplies the OpenAL context and must therefore exist before music loads. TearDown
// discards the music first, then the manager, then the base fixture's services.
class BackgroundAudioTest : public audio_test::AudioFixture {
 protected:
  void SetUp() override {
    // The base fixture selects the loopback device kind, which has to be done before the manager
    // opens its device.
    audio_test::AudioFixture::SetUp();
    manager_ = std::make_unique<OALManager>();
    manager_->initWithDefault("default.wav");
    // The music plays in the manager's context, current once its device is open.
    ASSERT_NE(manager_->device(), nullptr);
  }
  void TearDown() override {
    // The player goes while the manager's context still exists.
    BackgroundAudio::purgeSharedInstance();
    manager_.reset();
    audio_test::AudioFixture::TearDown();
  }
  static BackgroundAudio& music() { return BackgroundAudio::sharedInstance(); }
  std::vector<int16_t> Listen(double seconds) { return Left(Render(*manager_->device(), seconds)); }

  std::unique_ptr<OALManager> manager_;
};

TEST_F(BackgroundAudioTest, PlaysTheFileFromTheStart) {
  ASSERT_TRUE(music().playFile("music.ogg"));
  EXPECT_TRUE(music().playing());
  EXPECT_NEAR(music().duration(), 5.0, 0.01);
  EXPECT_EQ(music().numberOfChannels(), 1);
  // The file opens with a 440 Hz tone, so hearing it shows that playback began at the start.
  EXPECT_EQ(DominantFrequency(Listen(0.5), audio_test::kRenderRate, 200, 2000), 440.0);
  EXPECT_NEAR(music().currentTime(), 0.5, 0.1);
}

TEST_F(BackgroundAudioTest, ReplayRestartsTheFileAndAnotherFileReplacesIt) {
  ASSERT_TRUE(music().playFile("music.ogg"));
  Listen(1.0);
  EXPECT_GT(music().currentTime(), 0.8);
  ASSERT_TRUE(music().playFile("music.ogg"));
  Listen(0.1);
  // Had the replay carried on, the position would be about 1.1 s.
  EXPECT_LT(music().currentTime(), 0.3);
  EXPECT_TRUE(music().playing());
  EXPECT_NEAR(music().duration(), 5.0, 0.01);
  EXPECT_EQ(DominantFrequency(Listen(0.3), audio_test::kRenderRate, 200, 2000), 440.0);
  // Another file is what plays next (short.ogg lasts 0.4 s).
  ASSERT_TRUE(music().playFile("short.ogg"));
  EXPECT_NEAR(music().duration(), 0.4, 0.01);
  EXPECT_LT(music().currentTime(), 0.1);
  EXPECT_TRUE(music().playing());
}

TEST_F(BackgroundAudioTest, SeekingPlaysFromThere) {
  ASSERT_TRUE(music().playFile("music.ogg"));
  Listen(0.2);
  music().setCurrentTime(3.48);
  // The opening 2205 samples are left out below, so a remainder of the 440 Hz tone from before the
  // seek would not count.
  const std::vector<int16_t> heard = Listen(0.4);
  // 440 Hz up to 3.4 s, 1320 Hz after: only the later tone is heard.
  const std::vector<int16_t> settled(heard.begin() + 2205, heard.end());
  EXPECT_EQ(DominantFrequency(settled, audio_test::kRenderRate, 200, 2000), 1320.0);
  EXPECT_LT(sound_test::Magnitude(settled, 440.0, audio_test::kRenderRate), 50.0);
  // The seek position plus the time listened: 3.48 + 0.4 = 3.88.
  EXPECT_NEAR(music().currentTime(), 3.88, 0.1);
}

TEST_F(BackgroundAudioTest, PauseBookkeeping) {
  // Pausing while nothing plays, then resuming, starts nothing.
  ASSERT_TRUE(music().preloadFile("music.ogg"));
  // Pausing records whether music was playing. Here it was not, so the resume below has nothing to
  // restart.
  music().setPaused(true);
  EXPECT_TRUE(music().paused());
  music().setPaused(false);
  EXPECT_FALSE(music().playing());

  // Pausing music that plays holds it; resuming carries on where it was.
  music().play();
  Listen(0.5);
  music().setPaused(true);
  EXPECT_FALSE(music().playing());
  const double pausedAt = music().currentTime();
  // Lets audio that is still in flight at the pause run out before silence is measured.
  Listen(0.05);
  EXPECT_LT(sound_test::Rms(Listen(0.3)), sound_test::kSilentRms);
  EXPECT_NEAR(music().currentTime(), pausedAt, 0.01);
  music().setPaused(false);
  EXPECT_TRUE(music().playing());
  Listen(0.3);
  EXPECT_NEAR(music().currentTime(), pausedAt + 0.3, 0.1);
}

TEST_F(BackgroundAudioTest, StopKeepsThePauseBookkeeping) {
  // With nothing playing and nothing paused, stop only clears the pause state.
  music().setPaused(true);
  music().stop();
  EXPECT_FALSE(music().paused());
  // Neither pausing nor stopping creates a player.
  EXPECT_EQ(music().player(), nullptr);

  ASSERT_TRUE(music().playFile("music.ogg"));
  Listen(0.5);
  music().setPaused(true);
  music().stop();
  EXPECT_FALSE(music().paused());
  EXPECT_FALSE(music().playing());
  Listen(0.1);
  // Stop rewinds, unlike pause: half a second had been played.
  EXPECT_EQ(music().currentTime(), 0.0);
  // wasPlaying was forgotten: a later resume starts nothing.
  music().setPaused(true);
  music().setPaused(false);
  EXPECT_FALSE(music().playing());
}

TEST_F(BackgroundAudioTest, FadeStopsAfterFifteenTicksPerSecondAndASecondFadeIsIgnored) {
  ASSERT_TRUE(music().playFile("music.ogg"));
  music().setGain(0.8f);
  music().fadeThenStop(1.0f);
  // If this call took over, the fade would end after a tick or two instead of about 15.
  music().fadeThenStop(0.1f);
  int ticks = 0;
  // The limit of 100 ends the loop if the fade never stops the music.
  while (music().playing() && ticks < 100) {
    // One tick per step, so a fade of 1 s takes about 15 steps.
    ns::RunLoop::main().advanceClock(1.0 / BackgroundAudio::kFadeTicksPerSecond);
    ++ticks;
  }
  EXPECT_NEAR(ticks, 15, 1);
  EXPECT_FALSE(music().playing());
  // The fade leaves the set gain at 0.8, so the next play is not silent.
  EXPECT_EQ(music().gain(), 0.8f);
  // The fade is over, so a new one may start.
  ASSERT_TRUE(music().play());
  music().fadeThenStop(0.2f);
  // A fade of 0.2 s is 3 ticks of 1/15 s, which 0.25 s covers.
  ns::RunLoop::main().advanceClock(0.25);
  EXPECT_FALSE(music().playing());
}

TEST_F(BackgroundAudioTest, FadeOfNoTimeStopsOnTheFirstTick) {
  // NaN is listed because each ordered comparison with it is false, so a plain test for zero or
  // less would let it through.
  for (float seconds : {0.0f, -1.0f, NAN}) {
    ASSERT_TRUE(music().playFile("music.ogg"));
    music().fadeThenStop(seconds);
    ns::RunLoop::main().advanceClock(1.0 / BackgroundAudio::kFadeTicksPerSecond);
    EXPECT_FALSE(music().playing()) << seconds;
  }
}

TEST_F(BackgroundAudioTest, FadeLowersTheVolume) {
  ASSERT_TRUE(music().playFile("music.ogg"));
  // Loudness before the fade serves as the reference, which makes the check independent of the
  // file's own level.
  const double full = sound_test::Rms(Listen(0.3));
  music().fadeThenStop(2.0f);
  Listen(1.0);  // 15 ticks of 1/30: the volume is at half
  const double half = sound_test::Rms(Listen(0.1));
  // The fade goes on while this 0.1 s is measured, from 0.5 down to about 0.45, which the
  // tolerance takes in.
  EXPECT_NEAR(half / full, 0.5, 0.08);
}

TEST_F(BackgroundAudioTest, SuspendedLoadsAndPlaysFail) {
  ASSERT_TRUE(music().preloadFile("music.ogg"));
  const plat::MusicPlayer* loaded = music().player();
  music().setSuspended(true);
  EXPECT_FALSE(music().preloadFile("short.ogg"));
  EXPECT_TRUE(VyrLogCapture::Logged("Error: BackgroundAudio: Could not load URL file://"));
  EXPECT_TRUE(VyrLogCapture::Logged("short.ogg: Audio is still suspended"));
  EXPECT_FALSE(music().play());
  EXPECT_TRUE(VyrLogCapture::Logged("Error: BackgroundAudio: Could not play: Audio is still suspended"));
  // A load refused during suspension keeps the earlier player, so the music can play again
  // afterwards without a reload.
  EXPECT_EQ(music().player(), loaded);
  EXPECT_FALSE(music().playing());
  music().setSuspended(false);
  EXPECT_TRUE(music().play());
}

TEST_F(BackgroundAudioTest, AsyncLoadsCallBackOnTheMainRunLoop) {
  bool calledBack = false;
  bool onMainThread = false;
  // The callback refers to locals of this test, which is why the test waits for it before going
  // on.
  music().playFileAsync("music.ogg", [&] {
    calledBack = true;
    onMainThread = ns::RunLoop::isMainThread();
  });
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return calledBack; }));
  EXPECT_TRUE(onMainThread);
  EXPECT_TRUE(music().playing());
  // The operation posts its completion just before it ends: the queue empties right after.
  EXPECT_TRUE(test_support::pumpMainRunLoopUntil([] { return !music().queued(); }));
  EXPECT_EQ(DominantFrequency(Listen(0.3), audio_test::kRenderRate, 200, 2000), 440.0);

  // Preloads run in order; none plays.
  int done = 0;
  // Stops the music from the first part; otherwise the check that preloading plays nothing would
  // fail.
  music().stop();
  music().preloadFileAsync("short.ogg", [&] { ++done; });
  music().preloadFileAsync("music.ogg", [&] { ++done; });
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return done == 2; }));
  EXPECT_FALSE(music().playing());
  // The 5 s file was queued last. If the order were reversed, the duration would be 0.4 s.
  EXPECT_NEAR(music().duration(), 5.0, 0.01);
}

TEST_F(BackgroundAudioTest, FilesAreFoundInTheBundleAndRecognisedByContent) {
  EXPECT_TRUE(music().playFile("some/folder/music-named.mp3"));  // Ogg inside, any name
  // The folders of a relative path are dropped and the last component is looked up in the bundle.
  EXPECT_EQ(music().urlForPath("deep/music.ogg"), sound_test::Fixtures() / "music.ogg");
  const std::filesystem::path absolute = sound_test::Fixtures() / "short.ogg";
  // An absolute path to an existing file is returned as it is.
  EXPECT_EQ(music().urlForPath(absolute.string()), absolute);

  EXPECT_FALSE(music().playFile("nowhere.ogg"));
  EXPECT_TRUE(VyrLogCapture::Logged("Error: IphoneAudioSupport: Could not find file nowhere.ogg"));
  EXPECT_TRUE(VyrLogCapture::Logged("Error: BackgroundAudio: Cannot open NULL file / url"));
  // The file exists, but its content is not Ogg Vorbis, so it is refused.
  EXPECT_FALSE(music().playFile("mono16.wav"));
  EXPECT_TRUE(VyrLogCapture::Logged("mono16.wav: the file is not an Ogg Vorbis stream"));
  // Unlike a load refused during suspension, this failure drops the player.
  EXPECT_EQ(music().player(), nullptr);
  // The failed load forgot the earlier file, so loading that one again makes a player.
  EXPECT_TRUE(music().playFile("music-named.mp3"));
  EXPECT_NE(music().player(), nullptr);
}

// The types of the lines logged while it lives.
struct LoggedTypes {
  // Registers this object by address, so it must stay where it is until the destructor removes it.
  LoggedTypes() { VyrLog::OnLog.AddMethod(this, &LoggedTypes::OnLog); }
  ~LoggedTypes() { VyrLog::OnLog.RemoveMethod(this, &LoggedTypes::OnLog); }
  void OnLog(const char*, const char* type, const char* text, long long) {
    lines.push_back(std::string(type) + " " + text);
  }
  std::vector<std::string> lines;
};

TEST_F(BackgroundAudioTest, WithoutAnOpenAlContextLoadsFailAndTheSameFailureIsLoggedOnce) {
  const LoggedTypes types;
  // Destroying the manager takes the OpenAL context away. TearDown resets the pointer again, which
  // does nothing on null.
  manager_.reset();
  const auto failures = [] {
    return std::count_if(VyrLogCapture::lines().begin(), VyrLogCapture::lines().end(), [](const std::string& line) {
      return line.find("Could not load URL") != std::string::npos;
    });
  };
  // The menu asks again and again for its music.
  for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(music().playFile("music.ogg"));
  EXPECT_TRUE(VyrLogCapture::Logged("music.ogg: no audio output is open"));
  // Three attempts each return false, but the repeated failure of one file adds a single line.
  EXPECT_EQ(failures(), 1);
  // The missing output was reported where the device failed to open: the console is spared this one.
  for (const std::string& line : types.lines) {
    if (line.find("Could not load URL") != std::string::npos) {
      EXPECT_TRUE(line.starts_with("LOGTYPE_INFO ")) << line;
    }
  }
  // Another file's failure is news.
  EXPECT_FALSE(music().playFile("short.ogg"));
  // One line for each of the two files.
  EXPECT_EQ(failures(), 2);
}

TEST_F(BackgroundAudioTest, LoopsReplayTheFile) {
  // The number counts repeats after the first pass: 1 gives two passes, 0.8 s in total.
  music().setNumberOfLoops(1);
  ASSERT_TRUE(music().playFile("short.ogg"));  // 0.4 s, played twice
  // At 0.6 s the second pass is running; a further 0.5 s goes beyond the end at 0.8 s.
  Listen(0.6);
  EXPECT_TRUE(music().playing());
  Listen(0.5);
  EXPECT_FALSE(music().playing());
  EXPECT_EQ(music().currentTime(), 0.0);

  // A count of -1 repeats until stopped; the 2 s below would cover five passes.
  music().setNumberOfLoops(-1);
  ASSERT_TRUE(music().play());
  Listen(2.0);
  EXPECT_TRUE(music().playing());
  // Checks the samples too, since playing() alone would not show that sound still comes out.
  EXPECT_GT(sound_test::Rms(Listen(0.2)), 1000.0);
}

TEST_F(BackgroundAudioTest, MeteringReportsTheQueuedLevels) {
  music().setMeteringEnabled(true);
  ASSERT_TRUE(music().playFile("short.ogg"));  // stereo at half scale
  // Some audio has to be queued before updateMeters has levels to read.
  Listen(0.1);
  music().updateMeters();
  for (int channel : {0, 1}) {
    // Half scale is 20 × log10(0.5), about -6 dB. The average of a sine lies 3 dB lower, at about
    // -9 dB.
    EXPECT_NEAR(music().peakPowerForChannel(channel), -6.0, 1.0);
    EXPECT_NEAR(music().averagePowerForChannel(channel), -9.0, 1.0);
  }
  // The file has channels 0 and 1; an index beyond them reads as silence.
  EXPECT_EQ(music().peakPowerForChannel(2), plat::MusicPlayer::kSilencePower);
}

TEST_F(BackgroundAudioTest, SessionStatusMessages) {
  const struct {
    // Four characters and the terminating zero.
    const char code[5];
    const char* message;
  } cases[] = {
      {"!ini", "Session not initialized (error code 21696e69)"},
      {"init", "Session already initialized (error code 696e6974)"},
      {"ini?", "Sesion initialization error (error code 696e693f)"},
      {"pty?", "Unsupported session property (error code 7074793f)"},
      {"!siz", "Bad session property size (error code 2173697a)"},
      {"!act", "Session is not active (error code 21616374)"},
      {"?cat", "No session category set (error code 3f636174)"},
      {"!cat", "Incompatible session category (error code 21636174)"},
      {"what", "Unknown session error (error code 77686174)"},
  };
  for (const auto& c : cases) {
    // Clears the previous case's lines, so each message must come from its own code.
    VyrLogCapture::lines().clear();
    // The characters are packed with the first in the highest byte: "!ini" becomes 21696e69, the
    // number in the message.
    BackgroundAudio::checkForError(plat::FourCharCode(c.code));
    EXPECT_TRUE(VyrLogCapture::Logged(std::string("Error: BackgroundAudio: ") + c.message)) << c.code;
  }
  VyrLogCapture::lines().clear();
  // Zero means success and logs nothing.
  BackgroundAudio::checkForError(0);
  EXPECT_TRUE(VyrLogCapture::lines().empty());

  plat::AudioSession::shared().setOtherAudioPlaying(true);
  EXPECT_TRUE(music().ipodPlaying());
  EXPECT_EQ(music().getIntProperty(plat::AudioSession::kPropertyAudioCategory),
            plat::AudioSession::kCategorySoloAmbient);
  // The session refuses to set this property, and its status reaches the log through the same
  // messages as above.
  music().setIntProperty(plat::AudioSession::kPropertyOtherAudioIsPlaying, 0);
  EXPECT_TRUE(VyrLogCapture::Logged("Unsupported session property (error code 7074793f)"));
}

}  // namespace
