// SoundResourcePlayer: the look-up and the start.
#include "gameplay/SoundResourcePlayer.h"

#include "IPhoneApp/OALSoundResource.h"
#include "VyrCentral/VyrCast.h"
#include "VyrCentral/VyrGlobalResourceSet.h"

namespace SoundResourcePlayer {

// Looks a sound up by name and starts it, returning StartSound's result, or -1 when the look-up or
// the cast to a sound resource gives null.
int Play(const char* name, bool loop, float pitch, float gain, const VyrVector3* position) {
  auto* sound = VyrCast<OALSoundResource>(VyrGlobalResourceSet::FetchResource(name));
  return sound != nullptr ? sound->StartSound(loop, pitch, gain, position) : -1;
}

}  // namespace SoundResourcePlayer
