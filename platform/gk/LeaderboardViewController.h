// gk::LeaderboardViewController: the platform's leaderboard screen (a RecordScreen); when it finishes it
// tells its leaderboard delegate, which is not retained.
#pragma once

#include "platform/gk/RecordScreen.h"

namespace gk {

class LeaderboardViewController;

class LeaderboardViewControllerDelegate {
 public:
  virtual void leaderboardViewControllerDidFinish(LeaderboardViewController& screen) = 0;

 protected:
  ~LeaderboardViewControllerDelegate() = default;
};

class LeaderboardViewController : public RecordScreen {
 public:
  LeaderboardViewController() { setTitle("Leaderboards"); }

  LeaderboardViewControllerDelegate* leaderboardDelegate() const { return delegate_; }
  void setLeaderboardDelegate(LeaderboardViewControllerDelegate* delegate) { delegate_ = delegate; }

 protected:
  void reportFinished() override {
    if (delegate_ != nullptr) delegate_->leaderboardViewControllerDidFinish(*this);
  }

 private:
  LeaderboardViewControllerDelegate* delegate_ = nullptr;
};

}  // namespace gk
