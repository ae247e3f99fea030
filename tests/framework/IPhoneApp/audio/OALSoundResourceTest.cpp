// OALSoundResource: which file a name loads (the ".caf" sibling first), playing through the audio
// manager, and giving the slot back.
#include <gtest/gtest.h>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/audio/BackgroundAudio.h"
#include "framework/IPhoneApp/audio/OALManager.h"
#include "framework/IPhoneApp/audio/OALSoundResource.h"
#include "tests/framework/IPhoneApp/audio/AudioTestSupport.h"

namespace {

// Sounds find their manager through the static AudioManager, so each test starts and shuts down
// that shared state around its own resources.
class OALSoundResourceTest : public audio_test::AudioFixture {
 protected:
  void SetUp() override {
    audio_test::AudioFixture::SetUp();
    AudioManager::Init();
  }
  // Undone in reverse order of setup: the audio manager and the shared background player go while
  // the fixture beneath them still stands.
  void TearDown() override {
    AudioManager::Shutdown();
    BackgroundAudio::purgeSharedInstance();
    audio_test::AudioFixture::TearDown();
  }
};

TEST_F(OALSoundResourceTest, NameChoosesTheFileItLoads) {
  const struct {
    const char* name;
    const char* loaded;
  } cases[] = {
      {"fs:both.wav", "fs:both.caf"},         // the sibling wins
      {"fs:mono16", "fs:mono16.caf"},         // no extension: ".caf" first
      {"fs:stereo8", "fs:stereo8.wav"},       // then ".wav"
      {"fs:stereo8.aiff", "fs:stereo8.wav"},  // any extension is replaced
      {"fs:mono8.wav", "fs:mono8.wav"},       // no sibling
  };
  for (const auto& c : cases) {
    OALSoundResource sound(-1, "sound", c.name);
    ASSERT_NE(sound.GetBufferId(), -1) << c.name;
    // The slot is named after the file that was really opened, not the name asked for, so this
    // tells which candidate won.
    EXPECT_EQ(AudioManager::GetOALManager()->bufferFileName(sound.GetBufferId()), c.loaded) << c.name;
  }
}

TEST_F(OALSoundResourceTest, PlaysTheSiblingAndFreesItsSlot) {
  int slot = -1;
  {
    OALSoundResource sound(-1, "kick", "fs:both.wav");
    EXPECT_TRUE(sound.IsAllocated());
    // The cast starts from a plain VyrObject pointer, so it passes only if the object's own type
    // information identifies it.
    EXPECT_NE(VyrCast<OALSoundResource>(static_cast<VyrObject*>(&sound)), nullptr);
    slot = sound.GetBufferId();
    ASSERT_GE(sound.StartSound(true, 1.0f, 1.0f, nullptr), 0);
    const std::vector<int16_t> heard = Left(Render(*AudioManager::GetOALManager()->device(), 0.3));
    // The loaded sibling is recognised by its pitch of 880 Hz, which checks the samples as well as
    // the name.
    EXPECT_EQ(sound_test::DominantFrequency(heard, audio_test::kRenderRate, 100, 1000), 880.0);
    // Releasing frees the slot at once, while the C++ object still exists. The id becomes -1 so
    // that the object no longer refers to a slot another sound may take.
    sound.RemoveRef();
    EXPECT_EQ(sound.GetBufferId(), -1);
    EXPECT_EQ(AudioManager::GetOALManager()->bufferFileName(slot), "");
  }
  // The samples outlive the resource: they wait in the manager's queue of deferred frees.
  EXPECT_TRUE(AudioManager::FreeBuffersPending());
}

TEST_F(OALSoundResourceTest, ALoadLeftWaitingRunsWhenAskedOrOnTheFirstPlay) {
  // The last argument postpones the load. The resource counts as allocated although it has no slot
  // yet, so callers can't take IsAllocated as proof of a loaded buffer.
  OALSoundResource asked(-1, "asked", "fs:both.wav", true);
  EXPECT_TRUE(asked.IsAllocated());
  EXPECT_TRUE(asked.IsLoadWaiting());
  EXPECT_EQ(asked.GetBufferId(), -1);
  asked.LoadIfWaiting();
  EXPECT_FALSE(asked.IsLoadWaiting());
  const int slot = asked.GetBufferId();
  ASSERT_NE(slot, -1);
  EXPECT_EQ(AudioManager::GetOALManager()->bufferFileName(slot), "fs:both.caf");
  // With nothing waiting, a repeated request leaves the slot as it is.
  asked.LoadIfWaiting();
  EXPECT_EQ(asked.GetBufferId(), slot);

  // Started before anything asked: it loads there and is heard.
  OALSoundResource played(-1, "played", "fs:both.wav", true);
  // StartSound runs the waiting load first and then plays, so the first play returns a source and
  // not -1. The earlier resource was never started, so the tone heard below comes from this one.
  ASSERT_GE(played.StartSound(false, 1.0f, 1.0f, nullptr), 0);
  EXPECT_FALSE(played.IsLoadWaiting());
  EXPECT_NE(played.GetBufferId(), -1);
  const std::vector<int16_t> heard = Left(Render(*AudioManager::GetOALManager()->device(), 0.3));
  EXPECT_EQ(sound_test::DominantFrequency(heard, audio_test::kRenderRate, 100, 1000), 880.0);

  // Released while waiting: nothing loads, later or on a play.
  OALSoundResource released(-1, "released", "fs:both.wav", true);
  // Release has to cancel the waiting load too. Otherwise a later play would load the file and
  // take a slot for a resource already given up.
  released.RemoveRef();
  EXPECT_FALSE(released.IsLoadWaiting());
  released.LoadIfWaiting();
  EXPECT_EQ(released.StartSound(false, 1.0f, 1.0f, nullptr), -1);
  EXPECT_EQ(released.GetBufferId(), -1);
}

TEST_F(OALSoundResourceTest, MissingFileHoldsNoSlotAndPlaysNothing) {
  ::testing::internal::CaptureStdout();
  // The constructor itself loads the file here, so the capture must begin before the object is
  // made.
  OALSoundResource sound(-1, "missing", "fs:nothing.wav");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Could not find file!");
  EXPECT_EQ(sound.GetBufferId(), -1);
  EXPECT_EQ(sound.StartSound(false, 1.0f, 1.0f, nullptr), -1);
}

TEST_F(OALSoundResourceTest, ThreeChannelFilePlaysNothing) {
  OALSoundResource sound(-1, "surround", "fs:three.wav");
  // The file exists, but its channel count is refused while it is being decoded. The outcome
  // matches a missing file: no slot, and each start answers -1.
  EXPECT_EQ(sound.GetBufferId(), -1);
  EXPECT_TRUE(test_support::VyrLogCapture::Logged("channel count is greater than stereo"));
  EXPECT_EQ(sound.StartSound(false, 1.0f, 1.0f, nullptr), -1);
}

}  // namespace
