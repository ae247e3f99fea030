// MenuSound: plays one of the front end's global sounds ("SOUND_MENU_CLICK", "SOUND_MENU_SLIDE",
// the HUD's popup and chalk sounds) once, not looped, at pitch 1 and gain 1 unless given one. A
// sound that is not registered plays nothing (the preload logs missing files); with sound off the
// audio manager plays nothing either.
//
// Threads: main thread only.
#pragma once

namespace MenuSound {

inline constexpr const char* kClick = "SOUND_MENU_CLICK";
inline constexpr const char* kSlide = "SOUND_MENU_SLIDE";

// The source slot, or -1 when nothing played.
int Play(const char* sound_name, float gain = 1.0f);

}  // namespace MenuSound
