// FlightSounds: counts playing sources before and after stopping the effect's takes.
#include "tests/game/gameplay/flight/FlightSounds.h"

#include <gtest/gtest.h>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "framework/IPhoneApp/audio/AudioManager.h"
#include "framework/IPhoneApp/audio/OALManager.h"
#include "framework/IPhoneApp/audio/OALSoundResource.h"
#include "tests/game/context/GameTestContext.h"

namespace flight_test {

namespace {

// Sources are asked for by index, from 0 to 63.
constexpr int kSources = 64;

int PlayingSources(const OALManager& manager) {
  int playing = 0;
  for (int source = 0; source < kSources; ++source) playing += manager.isPlaying(source) ? 1 : 0;
  return playing;
}

}  // namespace

void StartGameQuietly() {
  GameTestContext::Configure({plat::AudioDevice::Kind::loopback});
  // A failed ASSERT returns from this function only: the sounds are not stopped, and the calling
  // SetUp goes on.
  ASSERT_TRUE(GameTestContext::Get().started());
  AudioManager::StopAllSounds();
}

bool TakeWasPlaying(const SoundEffectDefinition& effect) {
  OALManager* manager = AudioManager::GetOALManager();
  if (manager == nullptr) return false;
  const int before = PlayingSources(*manager);
  // Takes are numbered from 1, and the last one is included.
  for (int take = 1; take <= effect.variation_count; ++take) {
    auto* sound =
        VyrCast<OALSoundResource>(VyrGlobalResourceSet::FetchResource(effect.VariationFile(take).c_str()));
    // Stopping goes by buffer, so it reaches a take on whichever source plays it.
    if (sound != nullptr) manager->stopSoundsFromBuffer(sound->GetBufferId());
  }
  // Other sounds are in both counts and cancel out: with 3 playing, 2 afterwards means that one
  // was a take of this effect.
  return PlayingSources(*manager) < before;
}

}  // namespace flight_test
