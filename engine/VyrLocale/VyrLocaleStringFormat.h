// VyrLocaleStringFormat: a locale's quotation marks and their one-byte flag. Carried for the game;
// nothing in the engine interprets them.
#pragma once

#include <cstdint>

#include "engine/VyrCore/strings/VyrString.h"

struct VyrLocaleStringFormat {
  VyrString opening_quote = "\"";
  VyrString closing_quote = "\"";
  uint8_t flag = 0;
};
