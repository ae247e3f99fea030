// AttractScript: the touches of a headless run without a script of its own: the title dragged up,
// play, classic, a few swipes at the goal, and the pause menu's way back to the main menu.
#pragma once

inline constexpr const char* kAttractScript =
    "# frame event [touch x y]\n"
    "170 began 1 160 420\n"
    "172 moved 1 160 380\n"
    "174 moved 1 160 320\n"
    "176 moved 1 160 260\n"
    "178 moved 1 160 200\n"
    "180 moved 1 160 140\n"
    "182 ended 1 160 140\n";
