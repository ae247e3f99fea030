// MultiplayerMatchSearcher: the group-by-group search.
#include "game/frontend/multiplayer/MultiplayerMatchSearcher.h"

#include "engine/VyrCore/common/VyrLog.h"

namespace {

// A group search admits two to four players.
constexpr NetGameConfig kGroupRequest{2, 4};

}  // namespace

// The list stays fixed during a search, so group_index_ keeps its meaning.
void MultiplayerMatchSearcher::AddCriteria(int group) {
  if (!active_) groups_.push_back(group);
}

void MultiplayerMatchSearcher::Start() {
  if (groups_.empty()) return;
  // Reset also clears active_, so it has to come before the flag is set. Starting during a search
  // begins again at the first group.
  Reset();
  active_ = true;
  Search();
}

void MultiplayerMatchSearcher::Search() {
  group_timer_ = 0.0f;
  retry_timer_ = kIdle;
  if (group_index_ < static_cast<int>(groups_.size())) player_group_ = groups_[group_index_];
  VyrLog::Debug("MultiplayerMatchSearcher::Search finding players with group %d", player_group_);
  connection_.RequestAutoMatch(kGroupRequest);
}

void MultiplayerMatchSearcher::Tick(float dt) {
  if (!active_) return;
  if (group_timer_ >= 0.0f) {
    group_timer_ += dt;
    if (group_timer_ > kTimePerGroup) {
      group_timer_ = 0.0f;
      if (group_index_ + 1 < static_cast<int>(groups_.size())) {
        ++group_index_;
        VyrLog::Debug("MultiplayerMatchSearcher::Tick Sending cancel request");
        // Both timers now rest, so Tick does nothing more until MatchRequestFailed starts the
        // retry delay; only then is the next group requested.
        group_timer_ = kIdle;
        connection_.Disconnect();
      } else {
        VyrLog::Debug("MultiplayerMatchSearcher::Tick Giving up search");
        Reset();
      }
    }
  }
  if (retry_timer_ >= 0.0f) {
    retry_timer_ += dt;
    // Search sets the retry timer back to idle, so one failure leads to one new request.
    if (retry_timer_ > kRetryDelay) Search();
  }
}

// The manager passes on failures of other searches too, which the check drops. The group index is
// untouched, so a failure before the group's time is up retries the same group.
void MultiplayerMatchSearcher::MatchRequestFailed() {
  if (!active_) return;
  VyrLog::Debug("MultiplayerMatchSearcher::MatchRequestFailed");
  group_timer_ = kIdle;
  retry_timer_ = 0.0f;
}

void MultiplayerMatchSearcher::MatchRequestSucceeded() {
  VyrLog::Debug("MultiplayerMatchSearcher::MatchRequestSucceeded");
  Reset();
}

// The groups are kept, so Start can run the same list again.
void MultiplayerMatchSearcher::Reset() {
  active_ = false;
  group_index_ = 0;
  group_timer_ = 0.0f;
  retry_timer_ = kIdle;
}
