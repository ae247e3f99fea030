// GoldenImage: headless captures at 320 by 480 compared with golden PNG files (a small per-pixel
// tolerance), for the suites that draw the game's screens and its world. An interface capture is
// drawn the way the screens draw: cleared, blending on, the tree as a top-level object; a world
// frame draws itself and is read back as it stands.
//
// Regeneration: when the environment variable the caller names is "1", the capture is written over
// the golden instead of compared; look at every changed image before committing it.
// Threads: main thread, with the test context's GL context current.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/VyrCore/math/VyrColour.h"

namespace golden_image {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 480;

// A pixel differs when a channel is off by more than this.
inline constexpr int kChannelTolerance = 8;

// The framebuffer's RGBA pixels as they stand, bottom row first (as GL reads).
std::vector<uint8_t> ReadFramebuffer();

// The RGBA pixel at window point (x, y), top-left origin, of a capture (bottom row first).
std::array<int, 4> PixelAt(const std::vector<uint8_t>& pixels, int x, int y);

// How many pixels of two captures differ (any channel by more than the tolerance).
int CountDiffering(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// RGBA pixels of a frame cleared to `clear` in which `draw` ran, bottom row first (as GL reads).
std::vector<uint8_t> Capture(const std::function<void()>& draw, const VyrColour& clear);

// Writes `pixels` (bottom row first, as read) as a PNG file, for a person to look at.
bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& pixels);
// Compares `pixels` (a Capture) with `golden`, or rewrites it when `update_variable` is "1". A
// mismatch adds a test failure and writes the capture as "<name>_actual.png" into `actual_folder`.
void ExpectMatches(const std::filesystem::path& golden, const std::vector<uint8_t>& pixels,
                   const char* update_variable, const std::filesystem::path& actual_folder);

}  // namespace golden_image
