// The challenge list page.
#include "pages/ZDChallengeListController.h"

// Builds the challenge list page and titles it before the caller gets it.
ns::Ref<ZDChallengeListController> ZDChallengeListController::page() {
  auto list = ns::Ref<ZDChallengeListController>::adopt(new ZDChallengeListController());
  list->setTitle("Challenges");
  return list;
}
