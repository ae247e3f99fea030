// PlainMode: the mode base as it stands, with no level set, started with a restart: the base's own
// placement, wind, difficulty and scoring under test, and a world for the level generator.
#pragma once

#include "game/gameplay/modes/GameModeBase.h"

class PlainMode : public GameModeBase {
 public:
  explicit PlainMode(int quote_id) : GameModeBase(nullptr, 1, quote_id, VyrString(), VyrString()) {
    RestartGame();
  }
};
