// GameOptions: the game's command line. The shell's options (window or headless, frames, touch
// script, captures, scale, bundle and documents folders, the console's lines), the seed of the
// random generator and the social client's server settings; --help prints the usage. Unknown
// options and bad values are reported and refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/bridge/SocialClient.h"

struct GameOptions {
  bool help = false;
  bool headless = false;
  // Headless runs stop after this many frames; windowed runs when the window closes (or after this
  // many frames, when given).
  int frames = -1;
  std::filesystem::path touchScript;
  std::filesystem::path captureFolder;
  int captureEvery = 30;
  int scale = 1;
  // Replaces the time as the seed: the same seed and script give the same game.
  std::optional<unsigned> seed;
  // Steps whole 1/60 s frames of a manual clock in a window too (headless runs always do).
  bool frameExact = false;
  // Writes the screens built and the game's events, one line each, to this file.
  std::filesystem::path eventLog;
  // Every log line on the console, not only warnings and errors.
  bool verbose = false;
  // The folder the profile-picture picker offers as the photo library (there is no camera).
  std::filesystem::path photoLibrary;
  // The server settings given on the command line (ServerSettingsOptions); empty fields unset.
  SocialClient::ServerSettings server;

  static constexpr int kDefaultHeadlessFrames = 2400;

  // False, with a message on standard error, for an unknown option or a bad value. --bundle and
  // --documents are left to plat::Paths.
  bool Parse(int argc, const char* const* argv);
  static std::string Usage(const char* program);
};
