// gk::Score: one Game Center score (the platform's score record): the category (leaderboard) it
// belongs to, its value, the moment it was made, the player and its display text. Reporting one
// keeps it in the GameCenterRecords and answers later on the main run loop, with the records'
// scripted report error or none. A value type.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ns/objects/Error.h"
#include "platform/ns/time/Date.h"

namespace gk {

class Score {
 public:
  using ReportHandler = std::function<void(const std::optional<ns::Error>& error)>;

  // A score of the local player in the category, made now, value 0.
  explicit Score(std::string category);

  const std::string& category() const { return category_; }
  long long value() const { return value_; }
  void setValue(long long value) { value_ = value; }
  const ns::Date& date() const { return date_; }
  void setDate(ns::Date date) { date_ = date; }
  const std::string& playerID() const { return playerID_; }
  void setPlayerID(std::string playerID) { playerID_ = std::move(playerID); }
  // The set text, or the value's decimal text.
  std::string formattedValue() const { return formattedValue_.value_or(std::to_string(value_)); }
  void setFormattedValue(std::string text) { formattedValue_ = std::move(text); }
  int rank() const { return rank_; }
  void setRank(int rank) { rank_ = rank; }

  // Records the score and answers the handler (may be empty) on the main run loop.
  void reportScoreWithCompletionHandler(ReportHandler handler) const;

 private:
  std::string category_;
  long long value_ = 0;
  ns::Date date_;
  std::string playerID_;
  std::optional<std::string> formattedValue_;
  int rank_ = 0;
};

}  // namespace gk
