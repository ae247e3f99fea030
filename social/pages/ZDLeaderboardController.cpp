// The leaderboard list page.
#include "pages/ZDLeaderboardController.h"

ns::Ref<ZDLeaderboardController> ZDLeaderboardController::page() {
  return ns::Ref<ZDLeaderboardController>::adopt(new ZDLeaderboardController());
}
