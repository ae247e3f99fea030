// gk::AchievementViewController: the platform's achievement screen (a RecordScreen): the local
// player's achievements with how far each is complete; when it finishes it tells its achievement
// delegate, which is not retained.
#pragma once

#include <string>
#include <vector>

#include "platform/gk/RecordScreen.h"

namespace gk {

class AchievementViewController;

class AchievementViewControllerDelegate {
 public:
  virtual void achievementViewControllerDidFinish(AchievementViewController& screen) = 0;

 protected:
  ~AchievementViewControllerDelegate() = default;
};

class AchievementViewController : public RecordScreen {
 public:
  AchievementViewController() { setTitle("Achievements"); }

  AchievementViewControllerDelegate* achievementDelegate() const { return delegate_; }
  void setAchievementDelegate(AchievementViewControllerDelegate* delegate) { delegate_ = delegate; }

 protected:
  void reportFinished() override {
    if (delegate_ != nullptr) delegate_->achievementViewControllerDidFinish(*this);
  }
  std::vector<std::string> recordLines() const override;
  std::string noRecordsLine() const override { return "No achievements have been reported on this device."; }

 private:
  AchievementViewControllerDelegate* delegate_ = nullptr;
};

}  // namespace gk
