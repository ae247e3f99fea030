// The attract script up to its second swipe, for runs that must be in a classic game with a kick
// behind them: classic stays on screen once the first kick is over, and by kSettledFrame that kick
// has flown and the next is set up (its best is then what an ending keeps).
#pragma once

#include <string>

#include "game/app/AttractScript.h"

namespace first_kick_script {

inline std::string Script() {
  const std::string script = kAttractScript;
  return script.substr(0, script.find("1020 began"));
}

inline constexpr int kSettledFrame = 960;

}  // namespace first_kick_script
