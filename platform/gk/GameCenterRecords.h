// gk::GameCenterRecords: what Game Center knows on this machine, for the records of this layer
// (Score, Achievement, Leaderboard, Player lookups): the scores reported, the local player's
// achievements, the score lists a test or the application scripts per category and time scope,
// the players' aliases, and the errors the next reports and loads answer with. A single store, in
// memory until the application asks it to keep the local records in the stored values
// (keepInStoredValues, StoredRecords); reset() brings it back to empty, in memory, with no errors.
// Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gk/Score.h"
#include "platform/ns/objects/Error.h"

namespace gk {

class GameCenterRecords {
 public:
  static GameCenterRecords& shared();

  // From now on each report is also kept in the stored values, and the local player's records kept
  // by earlier runs (the best score of each category, the achievements) are taken in first.
  void keepInStoredValues();

  // Every reported score, in report order (the kept ones taken in first).
  const std::vector<Score>& reportedScores() const { return reportedScores_; }
  void recordReportedScore(const Score& score);
  // The error score reports answer with; none: they succeed.
  const std::optional<ns::Error>& scoreReportError() const { return scoreReportError_; }
  void setScoreReportError(std::optional<ns::Error> error) { scoreReportError_ = std::move(error); }

  // Identifier to percentage of the local player's achievements.
  const std::map<std::string, double>& achievements() const { return achievements_; }
  // Keeps the higher of the stored and the given percentage.
  void recordAchievement(const std::string& identifier, double percentComplete);
  const std::optional<ns::Error>& achievementReportError() const { return achievementReportError_; }
  void setAchievementReportError(std::optional<ns::Error> error) { achievementReportError_ = std::move(error); }
  const std::optional<ns::Error>& achievementLoadError() const { return achievementLoadError_; }
  void setAchievementLoadError(std::optional<ns::Error> error) { achievementLoadError_ = std::move(error); }

  // The scores a leaderboard load of the category and time scope answers with, best first.
  void setScores(const std::string& category, int timeScope, std::vector<Score> scores);
  std::vector<Score> scoresFor(const std::string& category, int timeScope) const;
  const std::optional<ns::Error>& scoreLoadError() const { return scoreLoadError_; }
  void setScoreLoadError(std::optional<ns::Error> error) { scoreLoadError_ = std::move(error); }

  // Aliases of players other than the local one.
  void setAlias(const std::string& playerID, std::string alias) { aliases_[playerID] = std::move(alias); }
  // The player's alias (the local player's own included), or none for an unknown player.
  std::optional<std::string> aliasOf(const std::string& playerID) const;

  void reset();

 private:
  GameCenterRecords() = default;

  std::vector<Score> reportedScores_;
  std::optional<ns::Error> scoreReportError_;
  std::map<std::string, double> achievements_;
  std::optional<ns::Error> achievementReportError_;
  std::optional<ns::Error> achievementLoadError_;
  std::map<std::pair<std::string, int>, std::vector<Score>> scoreLists_;
  std::optional<ns::Error> scoreLoadError_;
  std::map<std::string, std::string> aliases_;
  bool keptInStoredValues_ = false;
};

}  // namespace gk
