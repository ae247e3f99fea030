// ZDAchievementListPageBase: the achievement list page (page "AchievementList") as the dashboard
// launcher drives it. The pages supply the class; the launcher finds this on the pushed page by a
// cross cast. Main thread.
#pragma once

class ZDAchievementListPageBase {
 public:
  // Told once the page has been pushed by a launcher.
  virtual void postPushAchievementListController() = 0;

 protected:
  ~ZDAchievementListPageBase() = default;
};
