// gk::Player: what a player lookup returns (the platform's player record): identifier and alias.
// loadPlayersForIdentifiers looks the aliases up in the GameCenterRecords and answers on the main
// run loop with the players it knows, in the order asked.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Error.h"

namespace gk {

struct Player {
  using LoadHandler = std::function<void(const std::vector<Player>& players, const std::optional<ns::Error>& error)>;

  std::string playerID;
  std::string alias;
  bool operator==(const Player&) const = default;

  static void loadPlayersForIdentifiers(const std::vector<std::string>& identifiers, LoadHandler handler);
};

}  // namespace gk
