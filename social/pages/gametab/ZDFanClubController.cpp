// The fan club page.
#include "social/pages/gametab/ZDFanClubController.h"

#include "platform/ns/collections/Dictionary.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/common/ZDPageContext.h"
#include "social/pages/forums/ZDForumThreadListController.h"
#include "social/pages/invitations/ZDSelectInviteTypeController.h"
#include "social/services/discovery/ZDClientApplicationService.h"
#include "social/services/forums/ZDForumTopic.h"
#include "social/services/gametab/ZDAnnouncementService.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"

namespace {

// Builds the fan club menu as one section of static cells and carries out the taps on them. A row
// holds either a method of this page or the name of a page to load; a tap prefers the method, and
// new pages go through push. Which rows exist is decided while the section is built, from the
// local game and the application's settings. Each appearance then refreshes the badge of the
// announcements row, which is found again by this page name.
constexpr const char* kAnnouncementsPage = "AnnouncementBrowser";

// The played-games page's scope that shows a discovery page.
constexpr int kDiscoveryScope = 2;

}  // namespace

ns::Ref<ZDFanClubController> ZDFanClubController::page() {
  auto made = ns::Ref<ZDFanClubController>::adopt(new ZDFanClubController());
  made->setTitle("Fan Club");
  return made;
}

ZDGameProfilePageInfo* ZDFanClubController::game() const { return zd_page_context::contextGame(*this); }

// ---- The menu ----

ns::Ref<ZDFanClubCell> ZDFanClubController::createCell(const std::string& title, const std::string& iconName,
                                                       const std::string& controllerName,
                                                       ZDFanClubCell::Selector selector) {
  ns::Ref<ZDFanClubCell> cell = ZDFanClubCell::menuRow(loadCell("FanClub"), title, iconName);
  // Null is passed on for the menu builder to drop, so one cell that fails to load costs its own
  // row and not the whole menu.
  if (!cell) return nullptr;
  cell->setControllerName(controllerName);
  cell->setCreateControllerSelector(selector);
  return cell;
}

ZDTableControllerHelper::Sections ZDFanClubController::buildTableSectionDescriptions() {
  const ns::Ref<ZDGameProfilePageInfo> localGame = ZuraDuzav::localGameProfileInfo();
  std::vector<ns::Ref<ZDFanClubCell>> rows;
  rows.push_back(createCell("Add Game as Favorite", "ZDFanClubIconStar.png", "FavoriteThisGame", nullptr));
  // This depends on the game that is running, not on the page's context game, and the row is left
  // out while there is no local game info.
  if (localGame && localGame->hasiPurchase()) {
    rows.push_back(createCell("Invite a Friend to Play", "ZDFanClubIconSendInvite.png", "",
                              &ZDFanClubController::inviteFriends));
  }
  rows.push_back(createCell("Developer Announcements", "ZDFanClubIconDevAnnouncements.png",
                            kAnnouncementsPage, nullptr));
  rows.push_back(createCell("Subscribe to Newsletter", "ZDFanClubIconNewsLetter.png", "NewsLetter", nullptr));
  // The same lookup runs again on the tap, so the row is offered only when there is a forum to
  // open at this moment.
  if (ZuraDuzav::allowUserGeneratedContent() && suggestionsForumId()) {
    rows.push_back(createCell("Suggest a Feature", "ZDFanClubIconIdea.png", "",
                              &ZDFanClubController::createSuggestionBrowser));
  }
  if (ZuraDuzav::appHasFeaturedApplication()) {
    rows.push_back(createCell("More Games", "ZDFanClubIconMoreGames.png", "",
                              &ZDFanClubController::createDeveloperRecommendationsBrowser));
  }
  ZDTableSectionDescription::StaticCells cells;
  // Dropping null rows here keeps the section free of gaps, and a tapped row number is used
  // directly as an index into these cells.
  for (const ns::Ref<ZDFanClubCell>& row : rows) {
    if (row) cells.emplace_back(row.get());
  }
  return {ZDTableSectionDescription::sectionWithTitleAndStaticCells(std::nullopt, std::move(cells))};
}

void ZDFanClubController::onCellWasClicked(ns::Object*, const ui::IndexPath& path) {
  ZDTableSectionDescription* section =
      sections() && !sections()->empty() ? sections()->front().get() : nullptr;
  // There is only section 0, and the row must lie within its cells: with four cells, rows 0 to 3
  // pass and row 4 is ignored.
  if (section == nullptr || path.section != 0 || path.row < 0 ||
      static_cast<size_t>(path.row) >= section->staticCells().size())
    return;
  ns::Ref<ZDFanClubCell> cell(dynamic_cast<ZDFanClubCell*>(section->staticCells()[path.row].get()));
  if (!cell) return;
  // Rows with a method have an empty page name, so this test has to come before the load by name.
  if (ZDFanClubCell::Selector selector = cell->createControllerSelector()) {
    (this->*selector)();
    // An action may push nothing, for example when its page does not load, so the highlight is
    // cleared here.
    tableView().deselectRowAtIndexPath(path, true);
    return;
  }
  push(ZDControllerLoader::load(cell->controllerName()));
}

void ZDFanClubController::push(const ns::Ref<ui::ViewController>& page) {
  // Callers pass on whatever the loader gave them; a null page, or a page outside a navigation
  // stack, makes the tap do nothing.
  if (page && navigationController() != nullptr) navigationController()->pushViewController(page, true);
}

// ---- The actions ----

void ZDFanClubController::inviteFriends() {
  push(ZDSelectInviteTypeController::inviteTypeControllerWithInviteIdentifier(""));
}

std::optional<std::string> ZDFanClubController::suggestionsForumId() const {
  // "0" stands for no forum in a game the server has not described yet.
  const auto named = [](const std::optional<std::string>& id) { return id && !id->empty() && *id != "0"; };
  // The context game's forum wins, and the one known from login is the fallback. A context game
  // with "0" and a login value of "12" gives "12"; if both are unset, empty or "0", there is no
  // forum.
  const ZDGameProfilePageInfo* shown = game();
  if (shown != nullptr && named(shown->suggestionsForumId())) return shown->suggestionsForumId();
  std::optional<std::string> fromLogin = ZuraDuzav::suggestionsForumId();
  if (named(fromLogin)) return fromLogin;
  return std::nullopt;
}

void ZDFanClubController::createSuggestionBrowser() {
  // Looked up again because the answer may have changed since the menu was built; without a forum
  // the tap opens nothing.
  if (std::optional<std::string> forumId = suggestionsForumId())
    push(ZDForumThreadListController::threadBrowser(ZDForumTopic::suggestionsTopic(forumId)));
}

void ZDFanClubController::createDeveloperRecommendationsBrowser() {
  const ns::Dictionary params{{"scope", kDiscoveryScope}, {"targetDiscoveryPageName", "developers_picks"}};
  ns::Ref<ui::ViewController> played = ZDControllerLoader::loadWithParamsDictionary("PlayedGame", params);
  // The page is shared with the played-games list, so its title is replaced before it is pushed.
  // The load may give null, which push also accepts.
  if (played) played->setTitle("More Games");
  push(played);
}

// ---- Appearing ----

void ZDFanClubController::viewWillAppear(bool animated) {
  ZDTableStaticControllerHelper::viewWillAppear(animated);
  const ZDGameProfilePageInfo* shown = game();
  // The flag belongs to this page object, so coming back from a pushed page does not report a
  // second visit, while a newly made page reports its own.
  if (!mHasReportedVisit) {
    mHasReportedVisit = true;
    ZDClientApplicationService::viewedFanClub(shown != nullptr ? shown->resourceId() : std::nullopt);
  }
  // The unread count has no game attached to it, so it is shown only when the context game is the
  // local one; for another game the badges stay as they are.
  if (!sections() || shown == nullptr || !shown->isLocalGameInfo()) return;
  for (const ns::Ref<ZDTableSectionDescription>& section : *sections()) {
    for (const ns::Ref<ui::TableViewCell>& row : section->staticCells()) {
      auto* cell = dynamic_cast<ZDFanClubCell*>(row.get());
      // controllerName returns a std::string, so this compares the text and not the pointers.
      // Setting the value on every appearance brings the badge up to date after the player returns
      // from the announcements.
      if (cell != nullptr && cell->controllerName() == kAnnouncementsPage && cell->badgeView() != nullptr)
        cell->badgeView()->setValue(static_cast<int>(ZDAnnouncementService::unreadAnnouncements()));
    }
  }
}
