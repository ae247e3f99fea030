// FlightSounds: whether a take of a sound effect is playing, on the game test context's loopback
// OpenAL device (nothing mixes until rendered, so a started take keeps playing). Looking stops the
// effect's takes.
#pragma once

#include "game/frontend/resources/SoundEffectDefinition.h"

namespace flight_test {

// Starts the game on the loopback device (once per program) and stops every sound.
void StartGameQuietly();
// True when a take of `effect` was playing; its takes are stopped.
bool TakeWasPlaying(const SoundEffectDefinition& effect);

}  // namespace flight_test
