// The achievement list page.
#include "social/pages/achievements/ZDAchievementListController.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/tables/ZDDefaultLeadingCell.h"
#include "social/pages/common/ZDPageContext.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/common/ZDUser.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"

// Runs a paged achievement list whose look depends on whether the page stack has a compared
// player. The pusher fills in the application first, by the setters or takeGameProfileInfo, and
// then sends postPushAchievementListController, which maps achievements to a cell. Each index
// action sends the stored application id together with the compared player's id. The compared
// player isn't stored here: every method that needs one asks zd_page_context again.
ns::Ref<ZDAchievementListController> ZDAchievementListController::page() {
  return ns::Ref<ZDAchievementListController>::adopt(new ZDAchievementListController());
}

ZDAchievementListController::ZDAchievementListController() { setTitle("Achievements"); }
ZDAchievementListController::~ZDAchievementListController() = default;

std::string ZDAchievementListController::achievementCellName() const {
  ZDUser* compared = zd_page_context::comparisonUser(*this);
  // No compared player and one without an id both give an empty string, which the next line treats
  // as no comparison. Comparing the signed-in player with themselves also gives the progression
  // cell.
  const std::string comparedId = compared != nullptr ? compared->resourceId().value_or("") : "";
  const bool comparison = !comparedId.empty() && comparedId != ZuraDuzav::lastLoggedInUserId();
  return comparison ? "AchievementCompareList" : "AchievementProgressionList";
}

void ZDAchievementListController::takeGameProfileInfo(ZDGameProfilePageInfo* info) {
  // A null info leaves the earlier application in place, while a field missing from a real info
  // becomes an empty string, so nothing of a previous application remains.
  if (info == nullptr) return;
  setApplicationName(info->name().value_or(""));
  setApplicationId(info->resourceId().value_or(""));
  setApplicationIconUrl(info->iconUrl().value_or(""));
}

void ZDAchievementListController::postPushAchievementListController() {
  // The pusher may send this before the view loaded; the map exists from then on.
  view();
  // populateResourceMap leaves the map empty because the cell depends on the stack, so this is
  // where the class gets its cell.
  resourceMap()->addResource(ZDAchievement::Class(), achievementCellName());
}

std::optional<std::string> ZDAchievementListController::getLeadingCellControllerNameForSection(
    ZDTableSectionDescription&) {
  // Only the presence of a compared player counts here; achievementCellName also looks at the id.
  if (zd_page_context::comparisonUser(*this) == nullptr) return std::nullopt;
  return "DefaultLeading";
}

void ZDAchievementListController::onLeadingCellWasLoaded(ZDTableCellHelper& cell,
                                                         ZDTableSectionDescription&) {
  auto* leading = dynamic_cast<ZDDefaultLeadingCell*>(&cell);
  if (leading == nullptr) return;
  leading->enableLeftIconViewWithImageUrl(mApplicationIconUrl, "ZDDefaultApplicationIcon.png");
  if (leading->headerLabel() != nullptr) leading->headerLabel()->setText(mApplicationName);
  leading->populateRightIconsAsComparison(zd_page_context::comparisonUser(*this));
}

void ZDAchievementListController::doIndexActionOnSuccess(const ZDDelegate& onSuccess,
                                                         const ZDDelegate& onFailure) {
  doIndexActionWithPage(1, onSuccess, onFailure);
}

void ZDAchievementListController::doIndexActionWithPage(int page, const ZDDelegate& onSuccess,
                                                        const ZDDelegate& onFailure) {
  // Stays empty without a comparison, so the service can tell that case from a compared id.
  std::optional<std::string> comparedId;
  if (ZDUser* compared = zd_page_context::comparisonUser(*this)) comparedId = compared->resourceId();
  ZDAchievementService::getAchievementsForApplication(mApplicationId, comparedId, static_cast<unsigned>(page),
                                                      onSuccess, onFailure);
}

// The users passed in aren't needed, since doIndexActionWithPage looks up the compared player for
// each request.
void ZDAchievementListController::profileUsersChanged(ZDUser*, ZDUser*) { reloadDataFromServer(); }
