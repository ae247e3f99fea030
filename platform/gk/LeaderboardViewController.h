// gk::LeaderboardViewController: the platform's leaderboard screen (a RecordScreen): the local
// player's highest reported score in each leaderboard; when it finishes it tells its leaderboard
// delegate, which is not retained.
#pragma once

#include <string>
#include <vector>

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
  std::vector<std::string> recordLines() const override;
  std::string noRecordsLine() const override { return "No scores have been reported on this device."; }

 private:
  LeaderboardViewControllerDelegate* delegate_ = nullptr;
};

}  // namespace gk
