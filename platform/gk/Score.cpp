// Game Center scores: making and reporting one.
#include "platform/gk/Score.h"

#include <utility>

#include "platform/gk/AnswerQueue.h"
#include "platform/gk/GameCenterRecords.h"
#include "platform/gk/LocalPlayer.h"

namespace gk {

// Stamps a new score with the current time and the local player, and reports it by recording it
// first and answering afterwards.
Score::Score(std::string category)
    : category_(std::move(category)), date_(ns::Date::now()), playerID_(LocalPlayer::localPlayer().playerID()) {}

void Score::reportScoreWithCompletionHandler(ReportHandler handler) const {
  GameCenterRecords& records = GameCenterRecords::shared();
  records.recordReportedScore(*this);
  // Read now and captured by value, so the answer carries the error as it stood when reporting.
  const std::optional<ns::Error> error = records.scoreReportError();
  AnswerQueue::shared().post([handler = std::move(handler), error] {
    if (handler) handler(error);
  });
}

}  // namespace gk
