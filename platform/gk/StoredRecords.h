// gk::StoredRecords: the local players' Game Center records as the stored values keep them between
// runs (ns::UserDefaults, key kKey), so that the record screens of a later run still show them: per
// player, the best score of each category (its value, display text and date) and the percentage of
// each achievement. Each change is written at once, in one atomic write of the stored values. A
// stored entry of the wrong shape reads as absent. Main thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/gk/Score.h"

namespace gk {

class StoredRecords {
 public:
  static constexpr const char* kKey = "GameCenterRecords";

  // The player's kept scores, one per category, in category order.
  static std::vector<Score> bestScores(const std::string& playerID);
  // The player's kept achievements: identifier to percentage.
  static std::map<std::string, double> achievements(const std::string& playerID);

  // Keeps the score when its player has none in its category or a lower one.
  static void keepScore(const Score& score);
  // Keeps the percentage when it is higher than the player's kept one.
  static void keepAchievement(const std::string& playerID, const std::string& identifier, double percentComplete);
};

}  // namespace gk
