// gk::HelloFrame: the first frame each side of a loopback match sends: a magic word, a version,
// then the player's identifier and alias, each a 2-byte little-endian length and UTF-8 bytes.
#pragma once

#include <optional>
#include <vector>

#include "platform/gk/Player.h"
#include "platform/ns/data/Data.h"

namespace gk {

class HelloFrame {
 public:
  // The payload introducing the player.
  static std::vector<uint8_t> encode(const Player& player);
  // The player a payload introduces; nothing (with a log line) for anything else, or an empty id.
  static std::optional<Player> decode(const ns::Data& payload);
};

}  // namespace gk
