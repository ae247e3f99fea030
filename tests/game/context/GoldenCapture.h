// GoldenCapture: headless frame captures compared with golden PNG files in tests/fixtures/<folder>,
// with a small tolerance (a channel may be off by 8; at most 0.5% of the pixels may differ). With
// GOLDENS_UPDATE=1 in the environment the capture replaces the golden instead; a failing capture is
// written next to the test binary as <name>_actual.png.
//
// Threads: main thread with the GL context current.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace GoldenCapture {

inline constexpr int kChannelTolerance = 8;

// The framebuffer's `width` by `height` RGBA pixels, bottom row first (as GL reads them).
std::vector<uint8_t> ReadFramebuffer(int width, int height);
// Compares (or, when updating, writes) `folder`/`name`.png; failures are reported to the test.
void ExpectGolden(const std::string& folder, const std::string& name, const std::vector<uint8_t>& pixels,
                  int width, int height);

}  // namespace GoldenCapture
