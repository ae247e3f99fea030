// ZDAchievementListController: the achievement list page (page "AchievementList", title
// "Achievements"). This least form draws nothing and records "postPushAchievementListController".
// Main thread.
#pragma once

#include "core/ZDAchievementListPageBase.h"
#include "ui/ZDCallRecord.h"

class ZDAchievementListController final : public ZDAchievementListPageBase, public ZDCallRecord {
 public:
  static ns::Ref<ZDAchievementListController> page();

  void postPushAchievementListController() override { record("postPushAchievementListController"); }

 private:
  ZDAchievementListController() { setTitle("Achievements"); }
  ~ZDAchievementListController() override = default;
};
