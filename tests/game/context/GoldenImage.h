// GoldenImage: headless captures of interface trees at 320 by 480 compared with golden PNG files (a
// small per-pixel tolerance), for the suites that draw the game's screens. A capture is drawn the
// way the screens draw: cleared, blending on, the tree as a top-level object.
//
// Regeneration: when the environment variable the caller names is "1", the capture is written over
// the golden instead of compared; look at every changed image before committing it.
// Threads: main thread, with the test context's GL context current.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "VyrCore/VyrColour.h"

namespace golden_image {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 480;

// RGBA pixels of a frame cleared to `clear` in which `draw` ran, bottom row first (as GL reads).
std::vector<uint8_t> Capture(const std::function<void()>& draw, const VyrColour& clear);

// Compares `pixels` (a Capture) with `golden`, or rewrites it when `update_variable` is "1". A
// mismatch adds a test failure and writes the capture as "<name>_actual.png" into `actual_folder`.
void ExpectMatches(const std::filesystem::path& golden, const std::vector<uint8_t>& pixels,
                   const char* update_variable, const std::filesystem::path& actual_folder);

}  // namespace golden_image
