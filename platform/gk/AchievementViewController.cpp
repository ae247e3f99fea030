// The achievement screen's lines, from the local records.
#include "platform/gk/AchievementViewController.h"

#include <cmath>

#include "platform/gk/GameCenterRecords.h"

namespace gk {

std::vector<std::string> AchievementViewController::recordLines() const {
  std::vector<std::string> lines;
  for (const auto& [identifier, percent] : GameCenterRecords::shared().achievements()) {
    lines.push_back(identifier + ": " + std::to_string(static_cast<int>(std::floor(percent))) + "% complete");
  }
  return lines;
}

}  // namespace gk
