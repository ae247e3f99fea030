// The leaderboard list page.
#include "social/pages/scores/ZDLeaderboardController.h"

#include "platform/ui/views/NavigationController.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDPageContext.h"
#include "social/pages/scores/ZDHighScoreController.h"
#include "social/services/common/ZDUser.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "social/services/scores/ZDLeaderboardService.h"

// Requests one application's leaderboards, with a compared player's id when the stack has one, and
// pushes the scores page of a tapped row. The application comes from mGameProfileInfo, which has
// to be set before the request, since without it the id sent is empty. A change of the profile
// users runs the request again, and the request itself finds out whether a comparison began or
// ended.
ns::Ref<ZDLeaderboardController> ZDLeaderboardController::page() {
  return ns::Ref<ZDLeaderboardController>::adopt(new ZDLeaderboardController());
}

ZDLeaderboardController::ZDLeaderboardController() { setTitle("Leaderboards"); }
ZDLeaderboardController::~ZDLeaderboardController() = default;

void ZDLeaderboardController::populateResourceMap(ZDResourceControllerMap& map) {
  map.addResource(ZDLeaderboard::Class(), "Leaderboard");
}

std::string ZDLeaderboardController::getNoDataFoundMessage() {
  const std::string name = mGameProfileInfo ? mGameProfileInfo->name().value_or("") : "";
  return "There are no leaderboards for " + name;
}

void ZDLeaderboardController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                     const ZDDelegate& onFailure) {
  ZDUser* compared = zd_page_context::comparisonUser(*this);
  // Going from one compared player to another keeps mIsComparison true and the map as it is; the
  // request below still carries the new player's id.
  if ((compared != nullptr) != mIsComparison) {
    mIsComparison = compared != nullptr;
    resetResourceMap();
  }
  const std::string applicationId = mGameProfileInfo ? mGameProfileInfo->resourceId().value_or("") : "";
  const std::string comparedId = compared != nullptr ? compared->resourceId().value_or("") : "";
  ZDLeaderboardService::getLeaderboardsForApplication(applicationId, comparedId, onSuccess, onFailure);
}

void ZDLeaderboardController::onCellWasClicked(ns::Object* item, const ui::IndexPath&) {
  auto* leaderboard = dynamic_cast<ZDLeaderboard*>(item);
  ui::NavigationController* navigation = navigationController();
  if (leaderboard == nullptr || navigation == nullptr) return;
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("HighScore");
  auto* scores = dynamic_cast<ZDHighScoreController*>(loaded.get());
  if (scores == nullptr) return;
  // The board and the application are set before the push, so the page has both when the
  // navigation controller takes it.
  scores->setLeaderboard(ns::Ref<ZDLeaderboard>(leaderboard));
  scores->setGameProfileInfo(mGameProfileInfo);
  navigation->pushViewController(loaded, true);
}

void ZDLeaderboardController::profileUsersChanged(ZDUser*, ZDUser*) { reloadDataFromServer(); }
