// gk::Leaderboard: one request for a page of Game Center scores (the platform's leaderboard
// record): category, time scope (0 today, 1 this week, 2 all time), player scope (0 everyone,
// 1 friends) and a 1-based range. Loading answers on the main run loop with the scripted list of
// the GameCenterRecords for the category and time scope, cut to the range; the leaderboard
// isLoading() from the call until its answer. A counted object, so a caller can keep the last one
// per scope while it loads.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gk/Score.h"
#include "platform/ns/objects/Error.h"
#include "platform/ns/objects/Object.h"

namespace gk {

class Leaderboard : public ns::Object {
 public:
  using LoadHandler = std::function<void(const std::vector<Score>& scores, const std::optional<ns::Error>& error)>;

  int timeScope() const { return timeScope_; }
  void setTimeScope(int scope) { timeScope_ = scope; }
  int playerScope() const { return playerScope_; }
  void setPlayerScope(int scope) { playerScope_ = scope; }
  const std::string& category() const { return category_; }
  void setCategory(std::string category) { category_ = std::move(category); }
  // The first score's 1-based position and the number of scores asked for.
  void setRange(size_t location, size_t length) {
    rangeLocation_ = location;
    rangeLength_ = length;
  }

  bool isLoading() const { return loading_; }
  // The scores of the last answer, best first.
  const std::vector<Score>& scores() const { return scores_; }

  // Starts a load; the object stays alive until it answers.
  void loadScoresWithCompletionHandler(LoadHandler handler);

 private:
  ~Leaderboard() override = default;

  int timeScope_ = 2;
  int playerScope_ = 0;
  std::string category_;
  size_t rangeLocation_ = 1;
  size_t rangeLength_ = 25;
  bool loading_ = false;
  std::vector<Score> scores_;
};

}  // namespace gk
