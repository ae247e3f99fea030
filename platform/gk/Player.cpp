// Player lookups by identifier.
#include "platform/gk/Player.h"

#include <utility>

#include "platform/gk/AnswerQueue.h"
#include "platform/gk/GameCenterRecords.h"

namespace gk {

// Copies the identifiers into the posted answer, since the caller's vector may be gone when it
// runs; aliases are therefore looked up at answer time, unknown identifiers are skipped, and the
// error is empty.
void Player::loadPlayersForIdentifiers(const std::vector<std::string>& identifiers, LoadHandler handler) {
  AnswerQueue::shared().post([identifiers, handler = std::move(handler)] {
    std::vector<Player> players;
    for (const std::string& identifier : identifiers) {
      if (const auto alias = GameCenterRecords::shared().aliasOf(identifier)) players.push_back({identifier, *alias});
    }
    if (handler) handler(players, std::nullopt);
  });
}

}  // namespace gk
