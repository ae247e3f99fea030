// Game Center leaderboards: loading a page of the scripted scores.
#include "platform/gk/Leaderboard.h"

#include <algorithm>
#include <utility>

#include "platform/gk/AnswerQueue.h"
#include "platform/gk/GameCenterRecords.h"
#include "platform/ns/objects/Ref.h"

namespace gk {

// Marks the leaderboard as loading and leaves the work to a queued answer, which reads the
// category, scope and range as they stand when it runs. The captured reference keeps the object
// alive until then. An error replaces the stored scores with an empty page.
void Leaderboard::loadScoresWithCompletionHandler(LoadHandler handler) {
  loading_ = true;
  ns::Ref<Leaderboard> self(this);
  AnswerQueue::shared().post([self, handler = std::move(handler)] {
    const GameCenterRecords& records = GameCenterRecords::shared();
    const std::optional<ns::Error> error = records.scoreLoadError();
    std::vector<Score> page;
    if (!error) {
      const std::vector<Score> all = records.scoresFor(self->category_, self->timeScope_);
      // Both ends are clamped: location 26 and length 25 over 40 scores give indexes 25 to 39.
      // Location 0 acts as 1.
      const size_t first = std::min(all.size(), self->rangeLocation_ > 0 ? self->rangeLocation_ - 1 : 0);
      const size_t last = std::min(all.size(), first + self->rangeLength_);
      page.assign(all.begin() + static_cast<std::ptrdiff_t>(first), all.begin() + static_cast<std::ptrdiff_t>(last));
    }
    self->scores_ = page;
    self->loading_ = false;
    if (handler) handler(page, error);
  });
}

}  // namespace gk
