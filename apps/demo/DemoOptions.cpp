// Parsing the demonstration's command line.
#include "DemoOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The integer of `text` within [low, high]; false when it is not one.
bool ParseInt(const char* text, int low, int high, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

std::string DemoOptions::Usage(const char* program) {
  return std::string("Usage: ") + program +
         " [options]\n"
         "Starts the demonstration of the application shell: in a window when a display is\n"
         "available, otherwise headless, writing frames as PNG.\n"
         "\n"
         "Folders:\n"
         "  --bundle DIR          read-only data (zqcmn.pak, loose files); default: bundle/ next to\n"
         "                        the executable\n"
         "  --documents DIR       stored values (UserDefaults.json), log.txt; default:\n"
         "                        $XDG_DATA_HOME/bramblehoofball/\n"
         "Display:\n"
         "  --window              open a window when a display exists (default)\n"
         "  --headless            never open a window: draw into an EGL pbuffer\n"
         "  --gl 1|2              GL ES version asked for (default 1; 2 falls back to 1.1)\n"
         "  --scale 1|2           pixels per point of the 320x480-point screen (default 1)\n"
         "Frames:\n"
         "  --frames N            stop after N frames (headless default 300)\n"
         "  --capture DIR         write frames to DIR/frame_NNNNN.png (headless default:\n"
         "                        frames/ in the documents directory)\n"
         "  --capture-every N     capture every Nth frame (default 30)\n"
         "Input:\n"
         "  --touch-script FILE   touches, life-cycle events and accelerometer samples, one per\n"
         "                        line: '<frame> began|moved|ended|cancelled <id> <x> <y>',\n"
         "                        '<frame> resign|background|foreground|active',\n"
         "                        '<frame> accel <x> <y> <z>'. Headless runs without one play the\n"
         "                        built-in demonstration script (taps and a drawn stroke)\n"
         "  --widgets             start on the interface widgets screen (button, toggle, scroll\n"
         "                        pane, snapping panel); headless runs play its script and print\n"
         "                        the button calls and where everything came to rest\n"
         "  --help                this text\n";
}

bool DemoOptions::Parse(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    const auto takeInt = [&](int low, int high, int& out) {
      if (value == nullptr || !ParseInt(value, low, high, out)) {
        std::fprintf(stderr, "%s needs a whole number from %d to %d\n", option, low, high);
        return false;
      }
      ++i;
      return true;
    };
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
      ++i;  // plat::Paths reads these
    } else {
      std::fprintf(stderr, "unknown option %s (see --help)\n", option);
      ok = false;
    }
    if (!ok) return false;
  }
  return true;
}
