// ApprovedPlayer: the stored values (UserDefaults.json, as the store writes its JSON) that mark the
// player as having approved the service and seen its first-run pages, for a run of the game to start
// with: the client logs in at once and no first-run page stands over the game. The keys are spelt
// out, as a stored file holds them, so that a renamed key fails these runs.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace approved_player {

// The approved player's stored values with `more` (an object of further keys) added.
inline std::string StoredValues(const nlohmann::json& more = nlohmann::json::object()) {
  nlohmann::json values = {{"ZuraDuzavUserOptionUserRivezApproval", "YES"},
                           {"ZuraDuzavUserOptionDoneWithGetTheMost", true}};
  values.update(more);
  return values.dump(2);
}

}  // namespace approved_player
