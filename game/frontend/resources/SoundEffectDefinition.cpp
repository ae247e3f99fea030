// SoundEffectDefinition: loading the takes and playing one of them.
#include "game/frontend/resources/SoundEffectDefinition.h"

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/math/VyrMath.h"
#include "framework/IPhoneApp/audio/OALSoundResource.h"

// Turns a constant sound record into file names and uses those names as keys into the global
// resource set. Load registers one sound per take; LoadWaiting and the play calls later rebuild
// the same name and look the sound up, so no pointer to a sound is kept here.
VyrString SoundEffectDefinition::VariationFile(int variation) const {
  return VyrString(0, "sound/%s%d%s", name, variation, extension);
}

void SoundEffectDefinition::Load(bool load_later) const {
  for (int variation = 1; variation <= variation_count; ++variation) {
    const VyrString file = VariationFile(variation);
    // The global resource set owns the sound from here on.
    new OALSoundResource(0, file.c_str(), file, load_later);
  }
}

void SoundEffectDefinition::LoadWaiting() const {
  for (int variation = 1; variation <= variation_count; ++variation) {
    const VyrString file = VariationFile(variation);
    // A lookup that ends in null is skipped and the loop goes on, so one missing take does not
    // hold back the others.
    if (auto* sound = VyrCast<OALSoundResource>(VyrGlobalResourceSet::FetchResource(file.c_str())))
      sound->LoadIfWaiting();
  }
}

int SoundEffectDefinition::PlayRandomVariation() const { return Play(pitch, gain, nullptr); }

int SoundEffectDefinition::PlayRandomVariation(const VyrVector3& position) const {
  return Play(pitch, gain, &position);
}

int SoundEffectDefinition::PlayRandomVariation(float caller_pitch, float caller_gain) const {
  return Play(caller_pitch, caller_gain, nullptr);
}

int SoundEffectDefinition::Play(float play_pitch, float play_gain, const VyrVector3* position) const {
  // RandInt counts from 0 and the takes from 1, hence the + 1: with three takes, a draw of 2 plays
  // take 3.
  const VyrString file = VariationFile(VyrMath::RandInt(variation_count) + 1);
  auto* sound = VyrCast<OALSoundResource>(VyrGlobalResourceSet::FetchResource(file.c_str()));
  if (sound == nullptr) return -1;
  return sound->StartSound(loop, play_pitch, play_gain, position);
}
