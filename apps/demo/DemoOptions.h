// DemoOptions: the demonstration's command line. --help prints the usage; unknown options and bad
// values are reported and refused.
#pragma once

#include <filesystem>
#include <string>

struct DemoOptions {
  bool help = false;
  // Window when a display exists (default), or always headless.
  bool headless = false;
  // Headless runs stop after this many frames; windowed runs when the window closes (or after
  // this many frames, when given).
  int frames = -1;
  std::filesystem::path touchScript;
  std::filesystem::path captureFolder;
  int captureEvery = 30;
  // Starts on the interface widgets screen (headless runs play its own script).
  bool widgets = false;
  int glVersion = 1;
  int scale = 1;

  static constexpr int kDefaultHeadlessFrames = 300;

  // False, with a message on standard error, for an unknown option or a bad value. --bundle and
  // --documents are left to plat::Paths.
  bool Parse(int argc, const char* const* argv);
  static std::string Usage(const char* program);
};
