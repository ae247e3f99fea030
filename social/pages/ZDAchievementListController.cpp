// The achievement list page.
#include "pages/ZDAchievementListController.h"

// Creates a new page on each call; the constructor is private.
ns::Ref<ZDAchievementListController> ZDAchievementListController::page() {
  return ns::Ref<ZDAchievementListController>::adopt(new ZDAchievementListController());
}
