// ZDFanClubController: the fan club of the stack's context game (page "FanClub", titled "Fan
// Club"): a fixed menu of what a player can do for the game: make it a favourite, invite a friend,
// read the developer's announcements (with the unread count for the running game), subscribe to
// the newsletter, suggest a feature (only where a suggestions forum is known), see more games. Some
// rows depend on the running game's options. The first appearance of each page tells the service
// about the visit. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/dashboard/tables/ZDTableStaticControllerHelper.h"
#include "social/pages/gametab/ZDFanClubCell.h"

class ZDGameProfilePageInfo;

class ZDFanClubController final : public ZDTableStaticControllerHelper, public ZDBannerProvider {
 public:
  static ns::Ref<ZDFanClubController> page();

  bool hasReportedVisit() const { return mHasReportedVisit; }

  // The suggestions forum of the game shown: its own, else the one the login named; none when
  // neither names one.
  std::optional<std::string> suggestionsForumId() const;

  // The rows' actions: the invitation flow, the suggestions forum, the developer's picks.
  void inviteFriends();
  void createSuggestionBrowser();
  void createDeveloperRecommendationsBrowser();

  Sections buildTableSectionDescriptions() override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  void viewWillAppear(bool animated) override;

  // The fan club shows no banner.
  bool isBannerAvailableNow() override { return false; }
  std::string bannerCellControllerName() override { return "GameDiscoveryImageHyperlink"; }
  ns::Ref<ns::Object> getBannerResource() override { return nullptr; }
  void onBannerClicked() override {}

 private:
  ZDFanClubController() = default;
  ~ZDFanClubController() override = default;

  ns::Ref<ZDFanClubCell> createCell(const std::string& title, const std::string& iconName,
                                    const std::string& controllerName, ZDFanClubCell::Selector selector);
  ZDGameProfilePageInfo* game() const;
  // Pushes the page, animated; nothing for a page that did not load.
  void push(const ns::Ref<ui::ViewController>& page);

  bool mHasReportedVisit = false;
};
