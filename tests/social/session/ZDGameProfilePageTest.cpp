// The game profile page: its buttons from the game's features, the long layout, the rows' images in
// portrait and landscape, offline disabling and "No offline support", the forum warning once for the
// player, the badges and their sum on the tab, and the pages it pushes filled with the game's profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/system/Screen.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/tabs/ZDTabBar.h"
#include "social/dashboard/tabs/ZDTabBarItem.h"
#include "social/dashboard/tabs/ZDTabbedDashboardController.h"
#include "social/pages/achievements/ZDAchievementListController.h"
#include "social/pages/chat/ZDSelectChatRoomDefinitionController.h"
#include "social/pages/firstrun/ZDUserRivezApprovalController.h"
#include "social/pages/forums/ZDForumTopicListController.h"
#include "social/pages/gametab/ZDGameProfileController.h"
#include "social/pages/scores/ZDLeaderboardController.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/session/ZDLookCapture.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

// Everything defaults to false, so an empty {} in the tests means a game without any of the three
// features.
struct Features {
  bool leaderboards = false;
  bool achievements = false;
  bool challenges = false;
};

// The flags are handed over as the texts "1" and "0". The full and the short name differ on
// purpose, so a test can tell which of them a page or an alert has used.
ns::Ref<ZDGameProfilePageInfo> gameInfo(const std::string& id, Features features) {
  auto info = ns::make<ZDGameProfilePageInfo>();
  info->setResourceId(id);
  info->setName("Free Kick Deluxe");
  info->setShortName("Free Kick");
  info->setHasLeaderboards(features.leaderboards ? "1" : "0");
  info->setHasAchievements(features.achievements ? "1" : "0");
  info->setHasChallenges(features.challenges ? "1" : "0");
  return info;
}

// Most tests call open() and then read the page through panelTitles() and disabledTitles(), which
// look at page_. Orientation, online state and the chat setting live in ZuraDuzav rather than in
// the page, so a test sets them before the page is opened or refreshed.
class GameProfilePage : public SessionFixture {
 protected:
  // Each test starts logged in, online and with chat enabled. The chat setting decides whether the
  // Discussions button is offered, so tests expecting that button depend on it.
  void SetUp() override {
    SessionFixture::SetUp();
    withAccount();
    logIn(scores_test::kUserId);
    goOnline();
    ZuraDuzav::setLoggedInUserHasChatEnabled(true);
  }

  // Alerts and orientation outlive the page, so they are reset here for the next test. The stack
  // and the page are let go before the base fixture takes down the session they use.
  void TearDown() override {
    dismissAlerts();
    ZuraDuzav::setDashboardOrientation(1);
    stack_ = nullptr;
    page_ = nullptr;
    SessionFixture::TearDown();
  }

  // The page loaded by its name as the root of a framed stack, showing the game.
  ZDGameProfileController& open(ns::Ref<ZDGameProfilePageInfo> info) {
    // Both views are asked for before the game is set, so the buttons exist when the change of
    // game lays them out. The returned reference lives only as long as page_ holds the page: a
    // second open() replaces it, and references from the first must not be used afterwards.
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("GameProfile");
    page_ = ns::Ref<ZDGameProfileController>(dynamic_cast<ZDGameProfileController*>(loaded.get()));
    EXPECT_TRUE(page_) << "\"GameProfile\" loads the game profile page";
    stack_ = ZDFramedNavigationController::withRoot(loaded);
    stack_->view();
    page_->view();
    page_->changeGameContext(std::move(info));
    return *page_;
  }

  // The titles of the panel's buttons in slot order.
  std::vector<std::string> panelTitles() const {
    std::vector<std::string> titles;
    for (const auto& slot : page_->buttonPanel()->buttons()) {
      // Slots that are not panel entries are passed over, so the list may be shorter than the
      // panel's slots.
      auto* entry = dynamic_cast<ZDButtonPanelEntry*>(slot.get());
      if (entry == nullptr) continue;
      auto* button = dynamic_cast<ui::Button*>(entry->button());
      // An entry whose view is not a plain button is listed as "?", so it breaks the comparison
      // visibly instead of dropping out of the list.
      titles.push_back(button != nullptr ? button->title() : "?");
    }
    return titles;
  }

  // The titles of the panel's disabled buttons.
  std::vector<std::string> disabledTitles() const {
    std::vector<std::string> titles;
    for (const auto& slot : page_->buttonPanel()->buttons()) {
      auto* entry = dynamic_cast<ZDButtonPanelEntry*>(slot.get());
      auto* button = entry != nullptr ? dynamic_cast<ui::Button*>(entry->button()) : nullptr;
      // The null check comes first, since a slot may be no entry or hold no button at all.
      if (button != nullptr && !button->isEnabled()) titles.push_back(button->title());
    }
    return titles;
  }

  // A grey PNG of that name in the bundle, so that the page gets it by name.
  void writeImage(const std::string& name) const {
    // Every pixel is the same opaque grey of 90, a value the drawing test later looks for in the
    // composed picture.
    const std::optional<ns::Data> png = ui::encodePng(ui_test::paintedPixels(8, 8, [](int, int) {
      return std::array<std::uint8_t, 4>{90, 90, 90, 255};
    }));
    ASSERT_TRUE(png);
    // Binary mode keeps the PNG bytes unchanged on platforms that translate line ends in text
    // files.
    std::ofstream(folder_ / "bundle" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->bytes()), static_cast<std::streamsize>(png->length()));
  }

  // The grid's background images.
  void writeRowImages() const {
    // Writes six files, the three row parts each in a plain and a "Hit" variant, for example
    // ZDGameProfileButtonTop.png and ZDGameProfileButtonTopHit.png.
    for (const char* part : {"Top", "Middle", "Bottom"}) {
      for (const char* state : {"", "Hit"})
        writeImage(std::string("ZDGameProfileButton") + part + state + ".png");
    }
  }

  // Counts alerts still on screen, so alerts that were not dismissed add up from one refresh to
  // the next.
  static size_t alertCount(const std::string& title) {
    size_t count = 0;
    for (const auto& alert : ui::AlertView::visibleAlerts()) count += alert->title() == title ? 1 : 0;
    return count;
  }

  ns::Ref<ZDGameProfileController> page_;
  ns::Ref<ZDFramedNavigationController> stack_;
};

// The panel has six possible buttons. Fan Club and Who's Playing appear in every case, Discussions
// follows the user content setting, and the other three follow the game's own flags.
TEST_F(GameProfilePage,
       TheButtonsFollowTheSixBitsAndTheLongLayoutOnlyWithoutLeaderboardsAchievementsOrChallenges) {
  struct Case {
    const char* name;
    Features features;
    bool userContent;
    // False stands for a layout that has no long fan club button, in which case the long layout
    // cannot be used even for a game without features.
    bool longButtonsInLayout;
    std::vector<std::string> titles;
    bool usesLongButtons;
  };
  const std::vector<Case> cases = {
      {"every feature",
       {true, true, true},
       true,
       true,
       {"Leaderboards", "Achievements", "Challenges", "Discussions", "Fan Club", "Who's Playing"},
       false},
      {"achievements only",
       {false, true, false},
       true,
       true,
       {"Achievements", "Discussions", "Fan Club", "Who's Playing"},
       false},
      {"challenges, no user content",
       {false, false, true},
       false,
       true,
       {"Challenges", "Fan Club", "Who's Playing"},
       false},
      {"none", {}, true, true, {"Discussions", "Fan Club", "Who's Playing"}, true},
      {"none, no user content", {}, false, true, {"Fan Club", "Who's Playing"}, true},
      {"none, a layout without long buttons",
       {},
       true,
       false,
       {"Discussions", "Fan Club", "Who's Playing"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the page is loaded, because the buttons are chosen when the game is given to the
    // page.
    ZuraDuzav::setLoggedInUserHasChatEnabled(c.userContent);
    ns::Ref<ZDGameProfilePageInfo> info = gameInfo("100", c.features);
    // The steps of open() are written out here, since the long button has to be taken away after
    // the view exists but before the game is set.
    ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("GameProfile");
    auto* page = dynamic_cast<ZDGameProfileController*>(loaded.get());
    ASSERT_NE(page, nullptr);
    page->view();
    if (!c.longButtonsInLayout) page->setFanClubLongButton(nullptr);
    page_ = ns::Ref<ZDGameProfileController>(page);
    page->changeGameContext(info);
    EXPECT_EQ(panelTitles(), c.titles);
    EXPECT_EQ(page->usingLongButtons(), c.usesLongButtons);
    // Long buttons stand in a single column; the ordinary layout has two, the orientation being
    // portrait in this test.
    EXPECT_EQ(page->buttonPanel()->fixedNumColumns(), c.usesLongButtons ? 1 : 2);
    EXPECT_EQ(page->leaderboardsButton()->isHidden(), !c.features.leaderboards);
  }
}

// The image depends on the row a button falls into. Six buttons in two columns make three rows,
// while in three columns they make two, so the middle image goes unused in landscape.
TEST_F(GameProfilePage, PortraitRowsAreTopMiddleBottomAndLandscapeRowsTopAndBottom) {
  writeRowImages();
  const Features all{true, true, true};
  struct Case {
    int orientation;
    int columns;
    std::vector<std::string> images;
  };
  const std::vector<Case> cases = {
      {1,
       2,
       {"ZDGameProfileButtonTop.png", "ZDGameProfileButtonTop.png", "ZDGameProfileButtonMiddle.png",
        "ZDGameProfileButtonMiddle.png", "ZDGameProfileButtonBottom.png", "ZDGameProfileButtonBottom.png"}},
      {3,
       3,
       {"ZDGameProfileButtonTop.png", "ZDGameProfileButtonTop.png", "ZDGameProfileButtonTop.png",
        "ZDGameProfileButtonBottom.png", "ZDGameProfileButtonBottom.png", "ZDGameProfileButtonBottom.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    // The orientation has to be set before the page opens, because the column count and the images
    // are picked during layout.
    ZuraDuzav::setDashboardOrientation(c.orientation);
    ZDGameProfileController& page = open(gameInfo("100", all));
    EXPECT_EQ(page.buttonPanel()->fixedNumColumns(), c.columns);
    std::vector<std::string> images;
    std::vector<std::string> highlighted;
    // The buttons are listed in slot order, to match the expected images one for one. The casts
    // bring the badge buttons to the common ui::Button pointer that the list needs.
    for (ui::Button* button : {page.leaderboardsButton(), page.achievementsButton(),
                               static_cast<ui::Button*>(page.challengesButton()), page.discussionsButton(),
                               static_cast<ui::Button*>(page.fanClubButton()), page.whosPlayingButton()}) {
      ns::Ref<ui::Image> normal = button->backgroundImageForState(ui::ControlState::Normal);
      ns::Ref<ui::Image> hit = button->backgroundImageForState(ui::ControlState::Highlighted);
      images.push_back(normal ? normal->name() : "none");
      highlighted.push_back(hit ? hit->name() : "none");
    }
    EXPECT_EQ(images, c.images);
    // The last button lies in the bottom row in both orientations, so one expected name serves
    // both cases.
    EXPECT_EQ(highlighted.back(), "ZDGameProfileButtonBottomHit.png");
    // The panel at the size of its grid (two rows of three, or three rows of two) shows all six.
    const ui::Size button = ZDGameProfileController::buttonSizeForMaxButtons(6);
    ZDButtonPanel& panel = *page.buttonPanel();
    // The height follows from the columns: 6 / 2 gives three rows and 6 / 3 gives two, so the
    // panel is exactly filled and no button has to be hidden.
    panel.setFrame(ui::Rect::make(0, 0, c.columns * button.width, (6 / c.columns) * button.height));
    // Layout is normally put off until later; marking the panel and laying it out at once makes
    // the frames valid for the checks below.
    panel.setNeedsLayout();
    panel.layoutIfNeeded();
    const auto compositor = composeForLook(panel, "game_profile_" + std::to_string(c.columns) + "_columns");
    for (const auto& slot : panel.buttons()) {
      ASSERT_FALSE(slot->isHidden());
      EXPECT_EQ(slot->frame().size, button) << "each button takes the panel's button size";
      const ui::Rect frame = slot->frame();
      // Looks 4 points in from the button's top left corner, away from the title, and compares the
      // first colour channel with the grey of the written images.
      EXPECT_EQ(ui_test::pixelAt(*compositor, static_cast<int>(frame.origin.x + 4),
                                 static_cast<int>(frame.origin.y + 4))[0],
                90)
          << "the row image is drawn under each button";
    }
  }
}

// Runs through three states on one page: offline with nothing stored, offline with a stored
// leaderboard, and online again. Each needs a refresh, as the buttons are checked only after one.
TEST_F(GameProfilePage,
       OfflineTheServerButtonsAreDisabledAndWithNothingStoredNoOfflineSupportShowsOnEachRefresh) {
  // Clearing this flag is enough to count as offline, which the next assertion confirms before the
  // page is opened.
  ZuraDuzav::setSuccessfullyBootstrapped(false);
  ASSERT_FALSE(ZuraDuzav::isOnline());
  ZDGameProfileController& page = open(gameInfo("100", {true, true, true}));
  EXPECT_TRUE(page.wasOfflineLastRefresh());
  EXPECT_EQ(disabledTitles(), (std::vector<std::string>{"Leaderboards", "Achievements", "Challenges",
                                                        "Discussions", "Fan Club", "Who's Playing"}));
  // The first alert comes from opening the page, which refreshes it, and its message uses the
  // game's short name.
  ASSERT_EQ(alertCount("No offline support"), 1u);
  EXPECT_EQ(ui::AlertView::visibleAlerts().back()->message(),
            "No offline functionality has been enabled for Free Kick");
  EXPECT_EQ(ui::AlertView::visibleAlerts().back()->buttonTitleAtIndex(0), "OK");
  page.refreshView();
  EXPECT_EQ(alertCount("No offline support"), 2u) << "one per refresh";

  // The two earlier alerts would still be counted, so they are cleared before checking that the
  // next refresh raises none.
  dismissAlerts();
  // One leaderboard on the device has two effects: the Leaderboards button leaves the disabled
  // list, and the alert is no longer raised.
  defineBoard("11");
  page.refreshView();
  EXPECT_EQ(alertCount("No offline support"), 0u) << "the device holds a leaderboard";
  EXPECT_EQ(disabledTitles(), (std::vector<std::string>{"Achievements", "Challenges", "Discussions",
                                                        "Fan Club", "Who's Playing"}));

  goOnline();
  page.refreshView();
  EXPECT_TRUE(disabledTitles().empty());
  EXPECT_FALSE(page.wasOfflineLastRefresh());
}

// Separates the running game, whose buttons also depend on what the device holds, from any other
// game, whose buttons come from its profile alone.
TEST_F(GameProfilePage, OfflineTheRunningGameOffersWhatTheDeviceHoldsAndDimsWhatNeedsTheServer) {
  // A player who never logged in: the running game's profile is the placeholder, without features.
  ns::Ref<ZDGameProfilePageInfo> placeholder = gameInfo("", {});
  placeholder->setResourceId("");
  // The page is later opened with this same profile, which is how it counts as the running game's.
  ZuraDuzav::setLocalGameProfileInfo(placeholder);
  ZuraDuzav::setSuccessfullyBootstrapped(false);
  defineBoard("11");
  writeImage("ZDGameProfileButtonNeedsConnection.png");
  ZDGameProfileController& page = open(ZuraDuzav::localGameProfileInfo());
  // The profile has no features set, so the Leaderboards button can be here only because of the
  // board defined on the device.
  EXPECT_EQ(panelTitles(),
            (std::vector<std::string>{"Leaderboards", "Discussions", "Fan Club", "Who's Playing"}))
      << "the device's leaderboards are offered";
  EXPECT_EQ(disabledTitles(), (std::vector<std::string>{"Discussions", "Fan Club", "Who's Playing"}));
  for (const auto& slot : page.buttonPanel()->buttons()) {
    auto* entry = dynamic_cast<ZDButtonPanelEntry*>(slot.get());
    auto* button = entry != nullptr ? dynamic_cast<ui::Button*>(entry->button()) : nullptr;
    if (button == nullptr) continue;
    SCOPED_TRACE(button->title());
    const bool usable = button->isEnabled();
    // Full opacity must go with being enabled and anything less with being disabled, so the
    // comparison fails in either direction.
    EXPECT_EQ(button->alpha() == 1.0, usable) << "a button that cannot work is dimmed";
    // The explanation laid over a button must be present exactly when the button cannot be used.
    EXPECT_EQ(entry->decoration() != nullptr, !usable) << "with the reason written over it";
  }
  // Another game's profile shows only its own features, whatever the device holds.
  open(gameInfo("100", {}));
  EXPECT_EQ(panelTitles(), (std::vector<std::string>{"Discussions", "Fan Club", "Who's Playing"}));
  // Online again, every button is drawn as usable.
  goOnline();
  // A fresh page is opened after going online. Both a feature button and one that needs the server
  // are checked, to see that neither keeps the dimmed look.
  ZDGameProfileController& online = open(gameInfo("100", {true, true, false}));
  for (ui::Button* button : {online.leaderboardsButton(), online.discussionsButton()}) {
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->alpha(), 1.0);
  }
}

// Runs the whole dashboard instead of a page on its own, to show that confirming the alert closes
// only the alert.
TEST_F(GameProfilePage, NoOfflineSupportLeavesTheDashboardOpen) {
  // A running game without features has nothing to offer offline, which is what brings up the
  // alert after the switch.
  ZuraDuzav::setLocalGameProfileInfo(gameInfo("100", {}));
  ZuraDuzav::switchToOnlineDashboard();
  ZuraDuzav::launchDashboard();
  advance(0.5);
  ASSERT_NE(hub(), nullptr);
  auto* stack = dynamic_cast<ui::NavigationController*>(hub()->selectedViewController());
  ASSERT_NE(stack, nullptr);
  ASSERT_NE(dynamic_cast<ZDGameProfileController*>(stack->topViewController()), nullptr);
  // The flag is cleared before the switch, so that the profile page already finds itself offline
  // when the switch refreshes it.
  ZuraDuzav::setSuccessfullyBootstrapped(false);
  ZuraDuzav::switchToOfflineDashboard();
  ASSERT_EQ(alertCount("No offline support"), 1u) << "the offline switch refreshed the profile";
  ASSERT_TRUE(ui::AlertView::visibleAlerts().back()->pressButtonWithTitle("OK"));
  // Leaves time for a closing animation to finish, so that a dashboard on its way out would be
  // gone by the checks below.
  advance(1.0);
  EXPECT_NE(hub(), nullptr) << "the dashboard stays open";
  EXPECT_NE(ZuraDuzav::getRootController(), nullptr);
}

// The page is given only an application id and no profile, so it must fetch the profile itself
// when it appears.
TEST_F(GameProfilePage, AppearingDownloadsAnotherGamesProfileAndTitlesThePageWithItsShortName) {
  // The feature flag arrives here as "true", whereas gameInfo() uses "1"; the Challenges button
  // expected below shows that both are understood.
  script(
      "GET", "/apps/555.xml", 200,
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources><game_profile_page_info><id>555</id>"
      "<name>Goal Rush Deluxe</name><short_name>Goal Rush</short_name><has_challenges>true</has_challenges>"
      "</game_profile_page_info></resources>");
  ns::Ref<ui::ViewController> loaded = ZDControllerLoader::load("GameProfile");
  page_ = ns::Ref<ZDGameProfileController>(dynamic_cast<ZDGameProfileController*>(loaded.get()));
  ASSERT_TRUE(page_);
  page_->setClientApplicationId("555");
  // A plain root page comes first, so that the profile page really appears by being pushed on a
  // stack already shown in the window.
  stack_ = ZDFramedNavigationController::withRoot(ns::make<ui::ViewController>());
  window_->setRootViewController(stack_);
  advance(1.0);
  stack_->pushViewController(loaded, false);
  advance(1.0);
  ASSERT_TRUE(waitFor([&] { return page_->gameProfileInfo() != nullptr; }));
  EXPECT_EQ(page_->title(), "Goal Rush");
  EXPECT_EQ(stack_->currentGameContext(), page_->gameProfileInfo()) << "the stack's game context follows";
  // Challenges comes from the downloaded profile, while Discussions comes from the player's chat
  // setting.
  EXPECT_EQ(panelTitles(),
            (std::vector<std::string>{"Challenges", "Discussions", "Fan Club", "Who's Playing"}));
  const auto requests = server_.requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().path, "/apps/555.xml");
  // Takes the stack off the window again, so the window does not keep it past the end of the test.
  window_->setRootViewController(nullptr);
}

// Only a player other than the local one is set as the comparison; the local player and a null
// player both leave the stack without one.
TEST_F(GameProfilePage, AnotherGamesProfileIsPushedOnTheDashboardComparedWithAnotherPlayerOnly) {
  ZuraDuzav::launchDashboard();
  advance(0.5);
  auto* tab = dynamic_cast<ZDFramedNavigationController*>(ZuraDuzav::getActiveNavigationController());
  ASSERT_NE(tab, nullptr);
  auto other = ns::make<ZDUser>();
  other->setResourceId("9");
  struct Case {
    ns::Ref<ZDUser> comparedTo;
    const char* comparison;
  };
  for (const Case& c : {Case{other, "9"}, Case{ZuraDuzav::localUser(), ""}, Case{nullptr, ""}}) {
    SCOPED_TRACE(c.comparison);
    // Going back to the root each time makes the expected depth of two hold for all three cases.
    tab->popToRootViewControllerAnimated(false);
    // No stack is passed in: the page lands on the active navigation controller, which is the tab
    // fetched above.
    ZDGameProfileController::showGameProfileWithClientApplicationId("555", c.comparedTo);
    auto* page = dynamic_cast<ZDGameProfileController*>(tab->topViewController());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(tab->viewControllers().size(), 2u);
    EXPECT_EQ(page->clientApplicationId(), "555");
    // A missing comparison user and one without an id both read as the empty text.
    EXPECT_EQ(tab->comparisonUser() != nullptr ? tab->comparisonUser()->resourceId().value_or("") : "",
              c.comparison);
  }
}

// With the forum page unregistered, the first press can show only the warning and the second
// nothing at all, which keeps the warning apart from the push.
TEST_F(GameProfilePage, TheForumWarningShowsOnceForThePlayerAndAPageThatDoesNotLoadIsNotPushed) {
  const char* warning =
      "We will never ask for your password or contact information in forums or chat. Posting of profanity, "
      "hateful, or threatening material may result in account suspension or removal.";
  ZDGameProfileController& page = open(gameInfo("100", {}));
  ZDControllerLoader::unregisterController("ZDForumTopicListController");
  ASSERT_FALSE(ZDControllerLoader::load("ForumTopicList")) << "a forum page that does not load";
  page.pressedDiscussions();
  ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
  EXPECT_EQ(ui::AlertView::visibleAlerts()[0]->title(), "");
  EXPECT_EQ(ui::AlertView::visibleAlerts()[0]->message(), warning);
  EXPECT_EQ(ui::AlertView::visibleAlerts()[0]->buttonTitleAtIndex(0), "Ok");
  ui::AlertView::visibleAlerts()[0]->dismissWithClickedButtonIndex(0, false);
  // The flag is written to the user defaults rather than kept in the page, so other pages and
  // later starts see it as well.
  EXPECT_TRUE(ns::UserDefaults::standardUserDefaults().boolForKey(ZuraDuzavUserOptionHasSeenForumRules))
      << "kept for the runs to come";
  page.pressedDiscussions();
  EXPECT_TRUE(ui::AlertView::visibleAlerts().empty()) << "once";
  EXPECT_EQ(stack_->viewControllers().size(), 1u) << "a name that does not load pushes nothing";
  // Registers the pages again, for the last press here and also for later tests, since the
  // registrations do not belong to the page or its stack.
  ZDRegisterDashboardPages();
  page.pressedDiscussions();
  EXPECT_NE(dynamic_cast<ZDForumTopicListController*>(stack_->viewControllers().back().get()), nullptr);
}

// The other half of the rule above: with the flag already stored, the very first press opens the
// forum and no alert appears.
TEST_F(GameProfilePage, APlayerWhoSawTheForumWarningOnAnEarlierRunGoesStraightToTheForum) {
  ns::UserDefaults::standardUserDefaults().setBool(true, ZuraDuzavUserOptionHasSeenForumRules);
  open(gameInfo("100", {})).pressedDiscussions();
  EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
  EXPECT_NE(dynamic_cast<ZDForumTopicListController*>(stack_->viewControllers().back().get()), nullptr);
}

// Every notice updates one button's badge, and the tab's badge is then the sum of the two. The
// numbers are chosen so that a wrong sum cannot match.
TEST_F(GameProfilePage, TheBadgesFollowTheCountNoticesAndTheTabShowsTheirSum) {
  auto bar = ns::make<ZDTabBar>(ui::Rect::make(0, 0, 320, 49));
  auto item = ns::make<ZDTabBarItem>(*bar, std::string("GameProfile"), "Game", nullptr, nullptr, nullptr);
  ZDGameProfileController& page = open(gameInfo("100", {false, false, true}));
  // The stack must know its tab item and the page must be registered before the first notice is
  // posted, as the counts reach the badges only through these two links.
  stack_->setOwningTabBarItem(item.get());
  page.registerForBadgeNotifications();
  ZuraDuzav::postUnviewedChallengeCountChangedTo(3);
  EXPECT_EQ(page.challengesButton()->badgeNumber(), 3);
  EXPECT_EQ(item->badgeView().value(), 3);
  ZuraDuzav::postUnreadAnnouncementCountChangedTo(2);
  EXPECT_EQ(page.fanClubButton()->badgeNumber(), 2);
  EXPECT_EQ(item->badgeView().value(), 5) << "challenges and announcements together";

  // A game without features switches the page to the long layout, where the fan club badge sits on
  // a different button.
  page.changeGameContext(gameInfo("100", {}));
  ASSERT_TRUE(page.usingLongButtons());
  ZuraDuzav::postUnviewedChallengeCountChangedTo(9);
  // The 9 is dropped and the earlier 3 stays on the button even though the challenges are no
  // longer offered.
  EXPECT_EQ(page.challengesButton()->badgeNumber(), 3) << "a game without challenges ignores the notice";
  ZuraDuzav::postUnreadAnnouncementCountChangedTo(4);
  EXPECT_EQ(page.fanClubLongButton()->badgeNumber(), 4) << "the long fan club button in the long layout";
  // The sum is the kept 3 for challenges plus the new 4 for announcements.
  EXPECT_EQ(item->badgeView().value(), 7);
}

// First looks at the data given to a page before it is pushed, then at which page each button
// pushes, and last at what the pushed pages received.
TEST_F(GameProfilePage, EachKindOfPageTakesWhatItNeedsOfTheProfileAndTheButtonsPushTheirPages) {
  ns::Ref<ui::ViewController> rooms = ZDControllerLoader::load("SelectChatRoomDefinition");
  auto* chat = dynamic_cast<ZDSelectChatRoomDefinitionController*>(rooms.get());
  ASSERT_NE(chat, nullptr);
  // The chat room page is set up without any profile, so null is allowed here; it is told to leave
  // out global rooms and to list developer and application rooms.
  ZDGameProfileController::setPushControllerData(*rooms, nullptr);
  EXPECT_FALSE(chat->includeGlobalRooms());
  EXPECT_TRUE(chat->includeDeveloperRooms());
  EXPECT_TRUE(chat->includeApplicationRooms());

  ZDGameProfileController& page = open(gameInfo("100", {true, true, true}));
  // Pairs a button's handler, as a pointer to a member function, with the name under which the
  // expected page is loaded.
  struct Press {
    void (ZDGameProfileController::*press)();
    const char* pageName;
  };
  for (const Press& press : {Press{&ZDGameProfileController::pressedLeaderboards, "Leaderboard"},
                             Press{&ZDGameProfileController::pressedAchievements, "AchievementList"},
                             Press{&ZDGameProfileController::pressedChallenges, "ChallengeList"}}) {
    SCOPED_TRACE(press.pageName);
    // Returns to the profile page before each press, so that exactly one page lies above it
    // afterwards.
    stack_->popToRootViewControllerAnimated(false);
    (page.*press.press)();
    ASSERT_EQ(stack_->viewControllers().size(), 2u);
    ns::Ref<ui::ViewController> expected = ZDControllerLoader::load(press.pageName);
    ASSERT_TRUE(expected);
    // typeid applied to a reference gives the type of the object behind it, so this compares the
    // real page classes and not the shared base class.
    const ui::ViewController& pushed = *stack_->topViewController();
    const ui::ViewController& wanted = *expected;
    EXPECT_EQ(typeid(pushed), typeid(wanted));
  }

  // The pages of the game's boards and achievements are given the game.
  page.pressedLeaderboards();
  auto* boards = dynamic_cast<ZDLeaderboardController*>(stack_->topViewController());
  ASSERT_NE(boards, nullptr);
  // The leaderboard page is handed the very same profile object, whereas the achievements page
  // below takes just the id and the full name.
  EXPECT_EQ(boards->gameProfileInfo(), page.gameProfileInfo());
  stack_->popToRootViewControllerAnimated(false);
  page.pressedAchievements();
  auto* achievements = dynamic_cast<ZDAchievementListController*>(stack_->topViewController());
  ASSERT_NE(achievements, nullptr);
  EXPECT_EQ(achievements->applicationId(), "100");
  EXPECT_EQ(achievements->applicationName(), "Free Kick Deluxe");
}

// Follows the path of a player who has not approved the service: the loading screen comes up
// first, then the approval page, and declining must take the loading screen away.
TEST_F(GameProfilePage, EnablingTheServiceShowsTheLoadingScreenUntilThePlayerDeclines) {
  // Removing the stored approval makes the player undecided again; with it in place no approval
  // page would be asked for.
  ns::UserDefaults::standardUserDefaults().removeObjectForKey(ZuraDuzav::kApprovalKey);
  open(gameInfo("100", {true, false, false}));
  page_->pressedEnableZuraDuzav();
  EXPECT_NE(stack_->loadingController(), nullptr);
  // The approval page is not there at once, so the clock is moved on before looking for it.
  advance(0.5);
  auto* intro =
      root() != nullptr ? dynamic_cast<ZDIntroNavigationBase*>(root()->contentController()) : nullptr;
  ASSERT_NE(intro, nullptr) << "the approval page is asked for";
  auto* approval = dynamic_cast<ZDUserRivezApprovalController*>(intro->navController()->topViewController());
  ASSERT_NE(approval, nullptr);
  approval->clickedDontUseRivez();
  EXPECT_EQ(stack_->loadingController(), nullptr);
}

// Both ways a login can end must remove the loading screen, so the test presses the button twice
// on one page, first with a success and then with a failure.
TEST_F(GameProfilePage, TheLoginAfterEnablingTheServiceRedownloadsTheProfileOrStaysOffline) {
  script("GET", "/apps/555.xml", 200,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources><game_profile_page_info><id>555</id>"
         "<name>Goal Rush Deluxe</name><short_name>Goal "
         "Rush</short_name><has_leaderboards>true</has_leaderboards>"
         "</game_profile_page_info></resources>");
  // The page starts with the short name "Free Kick" for game 555, so the title "Goal Rush" can
  // come only from the scripted download.
  ZDGameProfileController& page = open(gameInfo("555", {true, false, false}));
  page.pressedEnableZuraDuzav();
  ASSERT_NE(stack_->loadingController(), nullptr) << "an approved player waits for the login";
  // Calls the login's completion directly with empty values, so no real login exchange has to be
  // scripted.
  ZuraDuzav::sharedInstance()->_succeededBootstrapping(ns::Value(), ns::Value());
  ASSERT_TRUE(waitFor([&] { return page.title() == "Goal Rush"; })) << "the profile is downloaded again";
  EXPECT_EQ(stack_->loadingController(), nullptr);

  page.pressedEnableZuraDuzav();
  ASSERT_NE(stack_->loadingController(), nullptr);
  // The state is set to offline before the failure is reported, so that the new layout is worked
  // out for offline.
  ZuraDuzav::setSuccessfullyBootstrapped(false);
  ZuraDuzav::sharedInstance()->_failedBootstrapping(ns::Value(), ns::Value());
  EXPECT_EQ(stack_->loadingController(), nullptr);
  // Leaderboards is still offered, because the downloaded profile has that feature, but it stays
  // disabled until the device holds a board.
  EXPECT_EQ(disabledTitles(),
            (std::vector<std::string>{"Leaderboards", "Discussions", "Fan Club", "Who's Playing"}))
      << "the buttons are laid out again for offline, the device holding no boards";
}

}  // namespace
