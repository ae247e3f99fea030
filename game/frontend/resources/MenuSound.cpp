// MenuSound: one-shot menu sounds from the global resource set.
#include "game/frontend/resources/MenuSound.h"

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "framework/IPhoneApp/audio/OALSoundResource.h"

namespace MenuSound {

int Play(const char* sound_name, float gain) {
  auto* sound = VyrCast<OALSoundResource>(VyrGlobalResourceSet::FetchResource(sound_name));
  if (sound == nullptr) return -1;
  return sound->StartSound(false, 1.0f, gain, nullptr);
}

}  // namespace MenuSound
