// SoundResourcePlayer: the look-up and the start.
#include "game/gameplay/world/SoundResourcePlayer.h"

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "framework/IPhoneApp/audio/OALSoundResource.h"

namespace SoundResourcePlayer {

// Looks the name up in the global resource set and starts it as an OpenAL sound; a resource that
// is missing or of another type yields -1, which callers can store as no sound.
int Play(const char* name, bool loop, float pitch, float gain, const VyrVector3* position) {
  auto* sound = VyrCast<OALSoundResource>(VyrGlobalResourceSet::FetchResource(name));
  return sound != nullptr ? sound->StartSound(loop, pitch, gain, position) : -1;
}

}  // namespace SoundResourcePlayer
