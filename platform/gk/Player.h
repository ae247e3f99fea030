// gk::Player: what a player lookup returns (the platform's player record): identifier and alias.
#pragma once

#include <string>

namespace gk {

struct Player {
  std::string playerID;
  std::string alias;
  bool operator==(const Player&) const = default;
};

}  // namespace gk
