// ZDAchievementListPageBase: the achievement list page (page "AchievementList") as the dashboard
// launcher drives it. The pages supply the class. Main thread.
#pragma once

#include "ui/ViewController.h"

class ZDAchievementListPageBase : public ui::ViewController {
 public:
  // Told once the page has been pushed by a launcher.
  virtual void postPushAchievementListController() = 0;

 protected:
  ~ZDAchievementListPageBase() override = default;
};
