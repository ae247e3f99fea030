// Sound effects on the started game, with a loopback OpenAL device (nothing mixes until rendered,
// so a started take keeps playing while the test looks): which take plays for a seed, the takes
// Load registers, two names over one file, and a take that is not registered.
#include <gtest/gtest.h>

#include <string>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/math/VyrMath.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/audio/OALManager.h"
#include "framework/IPhoneApp/audio/OALSoundResource.h"
#include "game/frontend/resources/GameSounds.h"
#include "tests/game/context/GameTestContext.h"

namespace {

class SoundEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameTestContext::Configure({plat::AudioDevice::Kind::loopback});
    GameTestContext::Get();
    ASSERT_NE(AudioManager::GetOALManager(), nullptr);
  }
  void TearDown() override { AudioManager::StopAllSounds(); }

  static OALSoundResource* Sound(const std::string& name) {
    return VyrCast<OALSoundResource>(VyrGlobalResourceSet::FetchResource(name.c_str()));
  }
  // The take of `effect` the playing `source` plays: stopping the sounds of every other take leaves
  // it playing; stopping its own stops it. 0 when none does.
  static int PlayingTake(const SoundEffectDefinition& effect, int source) {
    OALManager& manager = *AudioManager::GetOALManager();
    for (int take = 1; take <= effect.variation_count; ++take) {
      if (!manager.isPlaying(source)) return 0;
      manager.stopSoundsFromBuffer(Sound(std::string(effect.VariationFile(take)))->GetBufferId());
      if (!manager.isPlaying(source)) return take;
    }
    return 0;
  }
};

TEST_F(SoundEffectsTest, LoadRegistersEveryTakeUnderItsFile) {
  for (const SoundEffectDefinition* effect : kGameSoundEffects) {
    for (int take = 1; take <= effect->variation_count; ++take) {
      const std::string file = "sound/" + std::string(effect->name) + std::to_string(take) + ".wav";
      OALSoundResource* sound = Sound(file);
      ASSERT_NE(sound, nullptr) << file;
      EXPECT_EQ(std::string(sound->GetFileName()), file);
      EXPECT_NE(sound->GetBufferId(), -1) << file;
    }
    EXPECT_EQ(
        Sound("sound/" + std::string(effect->name) + std::to_string(effect->variation_count + 1) + ".wav"),
        nullptr);
  }
  EXPECT_EQ(std::string(SOUND_KICK_CONVERTED.VariationFile(4)), "sound/goal4.wav");
}

TEST_F(SoundEffectsTest, ASeedPlaysTheTakeRandIntNames) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    VyrMath::SeedRand(seed);
    const int expected = VyrMath::RandInt(4) + 1;
    VyrMath::SeedRand(seed);
    const int source = SOUND_KICK_CONVERTED.PlayRandomVariation();
    ASSERT_GE(source, 0) << seed;
    EXPECT_EQ(PlayingTake(SOUND_KICK_CONVERTED, source), expected) << seed;
  }
}

TEST_F(SoundEffectsTest, AOneTakeEffectAlwaysPlaysItsFirst) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    VyrMath::SeedRand(seed);
    const int source = SOUND_TARGET_BREAK.PlayRandomVariation(VyrVector3(0.0f, 1.0f, -2.0f));
    ASSERT_GE(source, 0);
    EXPECT_EQ(PlayingTake(SOUND_TARGET_BREAK, source), 1);
  }
}

TEST_F(SoundEffectsTest, TargetHitAndPointScoredAreTwoResourcesOverOneFile) {
  OALSoundResource* target_hit = Sound("SOUND_TARGET_HIT");
  OALSoundResource* point_scored = Sound("SOUND_POINT_SCORED");
  ASSERT_NE(target_hit, nullptr);
  ASSERT_NE(point_scored, nullptr);
  EXPECT_NE(target_hit, point_scored);
  EXPECT_EQ(std::string(target_hit->GetFileName()), "sound/goalscore.wav");
  EXPECT_EQ(std::string(point_scored->GetFileName()), "sound/goalscore.wav");
  EXPECT_GE(target_hit->StartSound(false, 1.0f, 1.0f, nullptr), 0);
  EXPECT_GE(point_scored->StartSound(false, 1.0f, 1.0f, nullptr), 0);
}

TEST_F(SoundEffectsTest, AnEffectWhoseTakesAreNotRegisteredPlaysNothing) {
  constexpr SoundEffectDefinition kNeverLoaded{"never_loaded", ".wav", 3, false, 1.0f, 1.0f};
  EXPECT_EQ(kNeverLoaded.PlayRandomVariation(), -1);
  EXPECT_EQ(kNeverLoaded.PlayRandomVariation(0.5f, 0.5f), -1);
}

}  // namespace
