// SoundResourcePlayer: starts a sound that the preload registered in the global resource set under
// a name of its own ("SOUND_BALL_BOUNCE", "sound/crowdloop.wav"). A name that is not registered, or
// sound switched off, plays nothing.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"

namespace SoundResourcePlayer {

// The source that plays, or -1. `position` may be null (no position).
int Play(const char* name, bool loop, float pitch, float gain, const VyrVector3* position = nullptr);

}  // namespace SoundResourcePlayer
