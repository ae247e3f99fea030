// The facade's Game Center calls while Game Center is off: nobody is signed in, no client board
// maps to a category, and a report answers at once with an error.
#include "core/ZuraDuzav.h"

bool ZuraDuzav::isLoggedIntoGameCenter() { return false; }

std::optional<std::string> ZuraDuzav::getGameCenterLeaderboardCategory(const std::string&) { return std::nullopt; }

ns::Date ZuraDuzav::submitScoreToGameCenter(long long, const std::string&, GameCenterReportHandler handler) {
  const ns::Date made = ns::Date::now();
  if (handler) handler(ns::Error{"GKErrorDomain", 15, "Game Center is not available"});
  return made;
}
