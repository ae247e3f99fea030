// DemoScript: the built-in demonstration script of headless runs: an accelerometer sample, a tap on
// the title screen, a V-shaped stroke, a short loss of focus, and taps through the screens (the
// models screen from frame 245, the world screen from 365).
#pragma once

inline constexpr const char* kDemoScript =
    "# frame event [touch x y]\n"
    "5 accel 0.0 -1.0 0.0\n"
    "30 began 1 160 240\n"
    "34 ended 1 160 240\n"
    "60 began 2 80 120\n"
    "64 moved 2 100 180\n"
    "68 moved 2 120 240\n"
    "72 moved 2 140 300\n"
    "76 moved 2 160 340\n"
    "80 moved 2 180 300\n"
    "84 moved 2 200 240\n"
    "88 moved 2 220 180\n"
    "92 ended 2 240 120\n"
    "130 resign\n"
    "140 active\n"
    "180 began 3 60 60\n"
    "182 began 4 260 420\n"
    "186 ended 3 60 60\n"
    "186 ended 4 260 420\n"
    "240 began 5 160 400\n"
    "244 ended 5 160 400\n"
    "360 began 6 160 240\n"
    "364 ended 6 160 240\n";
