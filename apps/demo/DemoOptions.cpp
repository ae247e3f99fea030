// Parsing the demonstration's command line.
#include "apps/demo/DemoOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DemoUsage.h"

namespace {

// The integer of `text` within [low, high]; false when it is not one.
bool ParseInt(const char* text, int low, int high, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // An empty string or one without digits leaves end at text, and "12x" stops at the "x". A number
  // too big for long is clamped by strtol to its limit, which lies outside the ranges used here,
  // so errno need not be read.
  if (end == text || *end != '\0' || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

std::string DemoOptions::Usage(const char* program) {
  return std::string("Usage: ") + program + " [options]\n" + kDemoUsage;
}

// Applies options from left to right, so a repeated option takes its last value. Those before a
// bad one have already changed the fields when this returns false. --help only sets its flag, and
// the words after it are still checked.
bool DemoOptions::Parse(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    // Null when the option is the last word, which the helpers below report as a missing value.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    // Steps over the value only once it is accepted: for "--gl 2", i moves on to the "2" and the
    // loop's own step then passes it.
    const auto takeInt = [&](int low, int high, int& out) {
      if (value == nullptr || !ParseInt(value, low, high, out)) {
        std::fprintf(stderr, "%s needs a whole number from %d to %d\n", option, low, high);
        return false;
      }
      ++i;
      return true;
    };
    // Takes the next word as it stands, without looking at the disk.
    const auto takePath = [&](std::filesystem::path& out) {
      if (value == nullptr) {
        std::fprintf(stderr, "%s needs a path\n", option);
        return false;
      }
      out = value;
      ++i;
      return true;
    };
    bool ok = true;
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
      help = true;
    } else if (std::strcmp(option, "--widgets") == 0) {
      widgets = true;
    } else if (std::strcmp(option, "--window") == 0) {
      headless = false;
    } else if (std::strcmp(option, "--headless") == 0) {
      headless = true;
    } else if (std::strcmp(option, "--gl") == 0) {
      ok = takeInt(1, 2, glVersion);
    } else if (std::strcmp(option, "--scale") == 0) {
      ok = takeInt(1, 2, scale);
    } else if (std::strcmp(option, "--frames") == 0) {
      ok = takeInt(1, 10000000, frames);
    } else if (std::strcmp(option, "--capture-every") == 0) {
      ok = takeInt(1, 1000000, captureEvery);
    } else if (std::strcmp(option, "--capture") == 0) {
      ok = takePath(captureFolder);
    } else if (std::strcmp(option, "--touch-script") == 0) {
      ok = takePath(touchScript);
    } else if (std::strcmp(option, "--bundle") == 0 || std::strcmp(option, "--documents") == 0) {
      // Skips the value so that it is not taken for an unknown option. Without one, i just passes
      // argc and the loop ends.
      ++i;  // plat::Paths reads these
    } else {
      std::fprintf(stderr, "unknown option %s (see --help)\n", option);
      ok = false;
    }
    if (!ok) return false;
  }
  return true;
}
