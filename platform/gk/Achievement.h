// gk::Achievement: the local player's progress on one Game Center achievement (the platform's
// achievement record): its identifier and percentage complete. Reporting keeps the percentage in
// the GameCenterRecords (never lowering a stored one) and answers with the scripted report error;
// loading answers with every stored achievement, or the scripted load error. Answers come on the
// main run loop. A value type.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Error.h"

namespace gk {

class Achievement {
 public:
  using ReportHandler = std::function<void(const std::optional<ns::Error>& error)>;
  using LoadHandler =
      std::function<void(const std::vector<Achievement>& achievements, const std::optional<ns::Error>& error)>;

  explicit Achievement(std::string identifier, double percentComplete = 0.0)
      : identifier_(std::move(identifier)), percentComplete_(percentComplete) {}

  const std::string& identifier() const { return identifier_; }
  double percentComplete() const { return percentComplete_; }
  void setPercentComplete(double percent) { percentComplete_ = percent; }

  void reportAchievementWithCompletionHandler(ReportHandler handler) const;
  // The local player's achievements (empty with an error).
  static void loadAchievementsWithCompletionHandler(LoadHandler handler);

 private:
  std::string identifier_;
  double percentComplete_;
};

}  // namespace gk
