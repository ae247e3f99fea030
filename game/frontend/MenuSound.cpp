// MenuSound: one-shot menu sounds from the global resource set.
#include "frontend/MenuSound.h"

#include "IPhoneApp/OALSoundResource.h"
#include "VyrCentral/VyrCast.h"
#include "VyrCentral/VyrGlobalResourceSet.h"

namespace MenuSound {

int Play(const char* sound_name, float gain) {
  auto* sound = VyrCast<OALSoundResource>(VyrGlobalResourceSet::FetchResource(sound_name));
  if (sound == nullptr) return -1;
  return sound->StartSound(false, 1.0f, gain, nullptr);
}

}  // namespace MenuSound
