// The game profile page's layouts: a patterned background, the button panel over the whole page and
// the nine buttons, hidden until a refresh places them in the panel. The two badge buttons carry a
// red badge at their top right corner.
#include "social/pages/gametab/ZDGameProfileLayouts.h"

#include <string>
#include <utility>

#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/pages/gametab/ZDGameProfileController.h"

namespace {

using ui::InterfaceObjectLayout;
using zd_layout::action;
using zd_layout::clear;
using zd_layout::colour;
using zd_layout::kFlexibleSize;
using zd_layout::kTouchUpInside;
using zd_layout::outlet;
using zd_layout::rect;

// Describes the game profile page as data and registers what is needed to build it.
// ZDRegisterGameProfileLayouts first registers the panel and page classes, then stores one layout
// per page name together with a factory that makes the page over that layout. The table of buttons
// drives the layout: each entry yields a hidden button, an outlet on the owner and a touch action.
// Layout and class meet only through strings, so an outlet or action name used in the table must
// also be a key in the page's class description.
constexpr double kWidth = 320;
// Shared by the root view, the background and the panel, so that the latter two cover the page
// exactly.
constexpr double kProfilePageHeight = 367;

// One row of the button table. The identifier names the button within the layout and, by its
// ending, picks its size; className decides whether it gets a badge; outletName and actionName
// must match keys registered for ZDGameProfileController.
struct ButtonSpec {
  const char* identifier;
  const char* className;
  const char* title;
  const char* outletName;
  const char* actionName;
};

// Long buttons are as wide as the page; the grid's are half of it.
constexpr ButtonSpec kButtons[] = {
    {"leaderboards", "UIButton", "Leaderboards", "leaderboardsButton", "pressedLeaderboards"},
    {"achievements", "UIButton", "Achievements", "achievementsButton", "pressedAchievements"},
    {"challenges", "ZDBadgeButton", "Challenges", "challengesButton", "pressedChallenges"},
    {"discussions", "UIButton", "Discussions", "discussionsButton", "pressedDiscussions"},
    {"discussionsLong", "UIButton", "Discussions", "discussionsLongButton", "pressedDiscussions"},
    {"fanClub", "ZDBadgeButton", "Fan Club", "fanClubButton", "pressedFanClub"},
    {"fanClubLong", "ZDBadgeButton", "Fan Club", "fanClubLongButton", "pressedFanClub"},
    {"whosPlaying", "UIButton", "Who's Playing", "whosPlayingButton", "pressedWhosPlaying"},
    {"whosPlayingLong", "UIButton", "Who's Playing", "whosPlayingLongButton", "pressedWhosPlaying"},
};

// The size is read from the identifier's ending, and case counts: "fanClubLong" is long, "fanClub"
// is not. A new wide button therefore needs an identifier ending in "Long".
bool isLong(const ButtonSpec& spec) { return std::string(spec.identifier).ends_with("Long"); }

// Returns a new layout on each call, so the two registered page names do not share one. Subviews
// are listed back to front: background, panel, then the buttons and their badges.
ui::InterfaceLayout gameProfileLayout() {
  std::vector<InterfaceObjectLayout> subviews;
  subviews.push_back({"background",
                      "ZDButtonPanelPatternedGradientView",
                      {{"frame", rect(0, 0, kWidth, kProfilePageHeight)},
                       {"autoresizingMask", static_cast<int>(kFlexibleSize)}},
                      {}});
  // Clear and not opaque, because it lies over the patterned background, which has to show through
  // it.
  subviews.push_back({"panel",
                      "ZDButtonPanel",
                      {{"frame", rect(0, 0, kWidth, kProfilePageHeight)},
                       {"autoresizingMask", static_cast<int>(kFlexibleSize)},
                       {"backgroundColor", clear()},
                       {"opaque", false}},
                      {}});
  std::vector<ui::InterfaceOutlet> outlets{{ui::InterfaceFiles::kOwner, "view", "view"},
                                           {ui::InterfaceFiles::kOwner, "backgroundView", "background"},
                                           {ui::InterfaceFiles::kOwner, "buttonPanel", "panel"}};
  std::vector<ui::InterfaceAction> actions;
  for (const ButtonSpec& spec : kButtons) {
    // Two grid buttons side by side make one long one: 2 x 154 = 308.
    const double width = isLong(spec) ? 308 : 154;
    const double height = isLong(spec) ? 65 : 118;
    // All nine buttons start at the origin and would cover one another if shown, so they stay
    // hidden until they are given a place.
    subviews.push_back({spec.identifier,
                        spec.className,
                        {{"frame", rect(0, 0, width, height)},
                         {"title", spec.title},
                         {"titleColor", colour(1, 1, 1, 1)},
                         {"hidden", true}},
                        {}});
    outlets.push_back({ui::InterfaceFiles::kOwner, spec.outletName, spec.identifier});
    actions.push_back({spec.identifier, kTouchUpInside, ui::InterfaceFiles::kOwner, spec.actionName});
    // Compared as a std::string, since comparing two char pointers would compare addresses and not
    // text. Three entries match: challenges, fanClub and fanClubLong.
    if (std::string(spec.className) == "ZDBadgeButton") {
      // The badge's identifier derives from its button's, as in "challengesBadge", which keeps it
      // unique in the layout. Its x is 154 - 33 = 121 on a grid button and 308 - 33 = 275 on a
      // long one.
      const std::string badge = std::string(spec.identifier) + "Badge";
      // Inside the corner: the grid's buttons abut, so a badge reaching past its button would lie on
      // the neighbouring one.
      subviews.push_back({badge, "ZDRedBadgeView", {{"frame", rect(width - 33, 4, 0, 0)}}, {}});
      // The source here is the button, not the owner: each badge button holds its own badge, and
      // the page reaches it through the button.
      outlets.push_back({spec.identifier, "badgeView", badge});
    }
  }
  InterfaceObjectLayout view{"view",
                             "UIView",
                             {{"frame", rect(0, 0, kWidth, kProfilePageHeight)},
                              {"autoresizingMask", static_cast<int>(kFlexibleSize)},
                              {"backgroundColor", colour(0, 0, 0, 1)}},
                             std::move(subviews)};
  return ui::InterfaceLayout{{std::move(view)}, std::move(outlets), std::move(actions)};
}

// Ties the strings used in the layouts to C++ setters and handlers. A name changed in the button
// table has to change here as well.
void registerGameProfileClass() {
  ui::ClassDescription& panel = ui::ClassRegistry::registerClass<ZDButtonPanel>("ZDButtonPanel", "UIView");
  // The panel is made through a function that takes arguments, so the class needs its own factory.
  // It passes empty values; the real frame comes from the layout's "frame" entry.
  panel.make = [] { return ns::Ref<ns::Object>(ZDButtonPanel::panelWithFrame({}, 0, {}, {}, nullptr)); };
  ui::ClassDescription& page = ui::ClassRegistry::registerClass<ZDGameProfileController>(
      "ZDGameProfileController", "UIViewController");
  using Page = ZDGameProfileController;
  page.outlets = {{"leaderboardsButton", outlet(&Page::setLeaderboardsButton)},
                  {"achievementsButton", outlet(&Page::setAchievementsButton)},
                  {"challengesButton", outlet(&Page::setChallengesButton)},
                  {"discussionsButton", outlet(&Page::setDiscussionsButton)},
                  {"discussionsLongButton", outlet(&Page::setDiscussionsLongButton)},
                  {"fanClubButton", outlet(&Page::setFanClubButton)},
                  {"fanClubLongButton", outlet(&Page::setFanClubLongButton)},
                  {"whosPlayingButton", outlet(&Page::setWhosPlayingButton)},
                  {"whosPlayingLongButton", outlet(&Page::setWhosPlayingLongButton)},
                  {"backgroundView", outlet(&Page::setBackgroundView)},
                  {"buttonPanel", outlet(&Page::setButtonPanel)}};
  // The long and the grid form of a button share one handler, so both "discussions" and
  // "discussionsLong" end in pressedDiscussions.
  page.actions = {{"pressedLeaderboards", action(&Page::pressedLeaderboards)},
                  {"pressedAchievements", action(&Page::pressedAchievements)},
                  {"pressedChallenges", action(&Page::pressedChallenges)},
                  {"pressedDiscussions", action(&Page::pressedDiscussions)},
                  {"pressedFanClub", action(&Page::pressedFanClub)},
                  {"pressedWhosPlaying", action(&Page::pressedWhosPlaying)},
                  {"pressedEnableZuraDuzav", action(&Page::pressedEnableZuraDuzav)}};
}

}  // namespace

void ZDRegisterGameProfileLayouts(const std::string& assetFileSuffix) {
  registerGameProfileClass();
  // The page names the loader looks up ("GameProfile", "GameProfileWithNavBar") make the same page
  // class over the layout of the same name.
  for (const std::string name : {"GameProfile", "GameProfileWithNavBar"}) {
    // Only the layout name carries the suffix; the controller name registered below does not.
    // Callers thus load a page by the same name whatever the suffix is.
    const std::string layoutName = name + assetFileSuffix;
    ui::InterfaceFiles::registerLayout(layoutName, gameProfileLayout());
    // Registers "ZDGameProfileController" and "ZDGameProfileWithNavBarController". The layout name
    // is captured by value because the factory runs later, when the loop's string is gone.
    ZDControllerLoader::registerController("ZD" + name + "Controller", [layoutName] {
      return ns::Ref<ui::ViewController>(ZDGameProfileController::pageWithLayout(layoutName));
    });
  }
}
