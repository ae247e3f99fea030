// The overlay tests run twice, with GL ES 1.1 and with 2.0 (GAME_TEST_GL_VERSION=2): each suite
// configures the game's start with the version asked for before the first test starts it.
#pragma once

#include <cstdlib>
#include <string>

#include "tests/game/context/GameTestContext.h"

namespace overlay_test {

inline int RequestedGlVersion() {
  const char* version = std::getenv("GAME_TEST_GL_VERSION");
  return version != nullptr && std::string(version) == "2" ? 2 : 1;
}

inline void ConfigureGame() {
  GameTestContext::Options options;
  options.gl_version = RequestedGlVersion();
  GameTestContext::Configure(options);
}

}  // namespace overlay_test
