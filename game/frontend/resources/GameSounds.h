// GameSounds: the game's nine sound effects with several takes, shared by every gameplay and
// front-end unit. The preload loads them in this order (GameResources).
#pragma once

#include <array>

#include "game/frontend/resources/SoundEffectDefinition.h"

inline constexpr SoundEffectDefinition SOUND_KICK_CONVERTED{"goal", ".wav", 4, false, 1.0f, 0.25f};
inline constexpr SoundEffectDefinition SOUND_KICK_MISS{"miss", ".wav", 2, false, 1.0f, 0.25f};
inline constexpr SoundEffectDefinition SOUND_BALL_KICK{"ballkick", ".wav", 4, false, 1.0f, 1.0f};
inline constexpr SoundEffectDefinition SOUND_BALL_FIRE_KICK{"ballfirekick", ".wav", 1, false, 1.0f, 0.5f};
inline constexpr SoundEffectDefinition SOUND_NET_HIT{"ballnet", ".wav", 4, false, 1.0f, 0.5f};
inline constexpr SoundEffectDefinition SOUND_POST_HIT{"ballpost", ".wav", 2, false, 1.0f, 1.0f};
inline constexpr SoundEffectDefinition SOUND_BLOCKER_HIT{"ballblocker", ".wav", 3, false, 1.0f, 1.0f};
inline constexpr SoundEffectDefinition SOUND_TARGET_SPIN{"t_spin", ".wav", 4, false, 1.0f, 1.0f};
inline constexpr SoundEffectDefinition SOUND_TARGET_BREAK{"t_break", ".wav", 1, false, 1.0f, 0.7f};

// All nine, in loading order.
inline constexpr std::array<const SoundEffectDefinition*, 9> kGameSoundEffects{
    &SOUND_KICK_CONVERTED, &SOUND_KICK_MISS,   &SOUND_BALL_KICK,   &SOUND_BALL_FIRE_KICK, &SOUND_NET_HIT,
    &SOUND_POST_HIT,       &SOUND_BLOCKER_HIT, &SOUND_TARGET_SPIN, &SOUND_TARGET_BREAK};
