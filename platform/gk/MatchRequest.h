// gk::MatchRequest and gk::Invite: what a search asks for (the platform's match request) and an
// invitation this player accepted (its inviter), held by value.
#pragma once

#include <string>

namespace gk {

struct MatchRequest {
  int minPlayers = 2;
  int maxPlayers = 2;
  bool operator==(const MatchRequest&) const = default;
};

struct Invite {
  std::string inviter;
};

}  // namespace gk
