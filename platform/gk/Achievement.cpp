// Game Center achievements: reporting and loading the local player's progress.
#include "platform/gk/Achievement.h"

#include <utility>

#include "platform/gk/AnswerQueue.h"
#include "platform/gk/GameCenterRecords.h"

namespace gk {

// Reports write to the records at once, while a load reads them only when its answer runs, so
// progress reported between asking and answering still shows in the load. Both answer through
// AnswerQueue, which keeps handlers from running inside the asking call.
void Achievement::reportAchievementWithCompletionHandler(ReportHandler handler) const {
  GameCenterRecords& records = GameCenterRecords::shared();
  const std::optional<ns::Error> error = records.achievementReportError();
  // A scripted error leaves the stored percentage untouched. The error was copied above, so
  // changing it later does not alter this answer.
  if (!error) records.recordAchievement(identifier_, percentComplete_);
  AnswerQueue::shared().post([handler = std::move(handler), error] {
    if (handler) handler(error);
  });
}

void Achievement::loadAchievementsWithCompletionHandler(LoadHandler handler) {
  AnswerQueue::shared().post([handler = std::move(handler)] {
    const GameCenterRecords& records = GameCenterRecords::shared();
    std::vector<Achievement> achievements;
    const std::optional<ns::Error> error = records.achievementLoadError();
    if (!error) {
      for (const auto& [identifier, percent] : records.achievements()) achievements.emplace_back(identifier, percent);
    }
    if (handler) handler(achievements, error);
  });
}

}  // namespace gk
