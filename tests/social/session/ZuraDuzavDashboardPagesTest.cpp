// The dashboard's shortcut launchers that open a page made for them (conversation, invite type,
// application description, chat rooms), the web approval page told to show, and the window the
// dashboard goes in: the presentation window, the key window or the first, with the root
// controller's appearance calls around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/ui/alerts/AlertView.h"
#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/core/requests/ZDProvider.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/tabs/ZDTabbedDashboardController.h"
#include "social/pages/chat/ZDConversationController.h"
#include "social/pages/chat/ZDSelectChatRoomDefinitionController.h"
#include "social/pages/discovery/ZDApplicationDescriptionController.h"
#include "social/pages/firstrun/ZDWebApprovalController.h"
#include "social/services/common/ZDUser.h"
#include "social/services/invitations/ZDSelectInviteTypePage.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

class DashboardPages : public SessionFixture {
 protected:
  // The page a launcher pushed over the tab's own page (a tab whose page is not built yet starts empty).
  static ui::ViewController* pushedPage() {
    ui::NavigationController* tab = selectedTab();
    if (tab == nullptr) return nullptr;
    // A tab whose page class is known to the loader starts with one page of its own, otherwise
    // with none. With a known class the stack must hold exactly 1 + 1 = 2 pages; a stack of 1
    // (nothing pushed) or 3 (too much pushed) gives null.
    const size_t below = ZDControllerLoader::getControllerClass(selectedTabName()) ? 1 : 0;
    return tab->viewControllers().size() == below + 1 ? tab->topViewController() : nullptr;
  }
};

TEST_F(DashboardPages, OnlineEachLauncherPushesItsPageOnItsTab) {
  withAccount();
  // Being online matters here: offline, pages that need the service are not pushed and
  // pushedPage() would return null.
  goOnline();
  auto user = ns::make<ZDUser>();
  user->setResourceId("77");
  // An ASSERT inside a check lambda returns from that lambda alone, so after a failed check the
  // loop still destroys the dashboard and goes on to the next case.
  struct Case {
    const char* launcher;
    std::function<void()> launch;
    const char* tab;
    std::function<void(ui::ViewController*)> check;
  };
  const Case cases[] = {
      {"IM to user", [&] { ZuraDuzav::launchDashboardWithIMToUser(user, "hello"); }, "MyRivez",
       [&](ui::ViewController* page) {
         auto* conversation = dynamic_cast<ZDConversationController*>(page);
         ASSERT_NE(conversation, nullptr);
         EXPECT_EQ(conversation->user(), user.get());
         EXPECT_EQ(conversation->initialText(), "hello");
         // An absent id, not an empty one, is what marks a conversation that the server does not
         // know yet.
         EXPECT_FALSE(conversation->conversationId().has_value()) << "a new conversation";
       }},
      {"purchase page", [] { ZuraDuzav::launchDashboardWithiPurchasePage("4242"); }, "GameDiscovery",
       [](ui::ViewController* page) {
         auto* description = dynamic_cast<ZDApplicationDescriptionController*>(page);
         ASSERT_NE(description, nullptr);
         EXPECT_EQ(description->resourceId(), "4242");
         EXPECT_EQ(description->appBannerPlacement(), "directDashboardLaunch");
       }},
      {"global chat rooms", [] { ZuraDuzav::launchDashboardWithListGlobalChatRoomsPage(); }, "GameProfile",
       [](ui::ViewController* page) {
         auto* rooms = dynamic_cast<ZDSelectChatRoomDefinitionController*>(page);
         ASSERT_NE(rooms, nullptr);
         // All three flags are checked, so a page that listed the global rooms along with other
         // kinds would fail too.
         EXPECT_TRUE(rooms->includeGlobalRooms());
         EXPECT_FALSE(rooms->includeDeveloperRooms());
         EXPECT_FALSE(rooms->includeApplicationRooms());
       }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.launcher);
    each.launch();
    ASSERT_NE(hub(), nullptr);
    EXPECT_EQ(selectedTabName(), each.tab);
    each.check(pushedPage());
    // Each case begins without a hub, so a page left by the case before cannot pass for the new
    // one.
    ZuraDuzav::destroyDashboard();
  }
}

TEST_F(DashboardPages, TheInviteLaunchersOpenTheInviteTypePageForTheirInviteOrForNone) {
  withAccount();
  goOnline();
  ZuraDuzav::launchDashboardWithSpecificInvite("9");
  ASSERT_NE(hub(), nullptr);
  EXPECT_EQ(selectedTabName(), "MyRivez");
  auto* page = dynamic_cast<ZDSelectInviteTypePage*>(pushedPage());
  ASSERT_NE(page, nullptr);
  // The invite's id has to travel from the launcher to the page; the launcher without an invite,
  // further down, lands on another tab and leaves the id empty.
  EXPECT_EQ(page->inviteIdentifier(), "9");
  ZuraDuzav::destroyDashboard();

  ZuraDuzav::launchDashboardWithInvitePage();
  ASSERT_NE(hub(), nullptr);
  EXPECT_EQ(selectedTabName(), "GameProfile");
  page = dynamic_cast<ZDSelectInviteTypePage*>(pushedPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->inviteIdentifier(), "");
}

TEST_F(DashboardPages, AWebApprovalPageFirstInTheApprovalFlowIsToldToShow) {
  // Registers the web page under the approval page's name, so the loader builds it when the flow
  // asks for that controller. The player is undecided, which is why launching the dashboard opens
  // the approval flow at all.
  ZDControllerLoader::registerController("ZDUserRivezApprovalController", [] {
    return ns::Ref<ui::ViewController>(ZDWebApprovalController::webPage());
  });
  ZuraDuzav::launchDashboard();
  ASSERT_NE(root(), nullptr);
  auto* intro = dynamic_cast<ZDIntroNavigationBase*>(root()->contentController());
  ASSERT_NE(intro, nullptr);
  auto* web = dynamic_cast<ZDWebApprovalController*>(intro->navController()->topViewController());
  ASSERT_NE(web, nullptr);
  EXPECT_TRUE(web->isShown());
}

TEST_F(DashboardPages, TheRootViewGoesInTheKeyWindowWithItsContentAndLeavesWithTheDashboard) {
  withAccount();
  // The fixture's own window already exists, so this one is not the first. Finding the root here
  // shows that being key outranks being first.
  auto key = ns::make<ui::Window>();
  key->makeKeyAndVisible();
  ZuraDuzav::launchDashboard();
  ASSERT_NE(root(), nullptr);
  EXPECT_EQ(root()->view().superview(), key.get()) << "the key window, not the first";
  ASSERT_NE(root()->contentController(), nullptr) << "shown";
  EXPECT_EQ(root()->contentController()->view().superview(), root()->containerView());
  // This reference keeps the view alive after the dashboard is destroyed; without it the superview
  // could not be read afterwards.
  ns::Ref<ui::View> rootView(&root()->view());
  ZuraDuzav::destroyDashboard();
  EXPECT_EQ(rootView->superview(), nullptr);
  // Offline with nothing stored, the game's page said so in an alert over the key window.
  dismissAlerts();
  EXPECT_TRUE(key->subviews().empty());
}

TEST_F(DashboardPages, WithoutAKeyWindowTheFirstTakesTheDashboardAndWithNoneItIsReported) {
  withAccount();
  // Gives up the fixture's window so that the launch finds none at all.
  window_ = nullptr;
  ZuraDuzav::launchDashboard();
  ASSERT_NE(root(), nullptr) << "the dashboard still opens";
  EXPECT_EQ(root()->view().superview(), nullptr);
  // The report is matched by its opening words and must occur exactly once in the whole launch.
  EXPECT_EQ(std::count_if(
                assertions_.begin(), assertions_.end(),
                [](const std::string& report) { return report.starts_with("Your application must have"); }),
            1);
  ZuraDuzav::destroyDashboard();

  // Neither window is made key, so the choice falls to the one created first.
  auto first = ns::make<ui::Window>();
  auto second = ns::make<ui::Window>();
  ZuraDuzav::launchDashboard();
  ASSERT_NE(root(), nullptr);
  EXPECT_EQ(root()->view().superview(), first.get());
}

class PresentationWindow : public SessionFixture {
 protected:
  // Adds the window to the settings used at start-up. The override takes effect when called from
  // SetUp, but a call from the base class's constructor would not reach it.
  ns::Dictionary startUpSettings() const override {
    ns::Dictionary settings;
    settings.setObject(ns::Value(presentation_), ZuraDuzavSettingPresentationWindow);
    return settings;
  }

  // Built with the fixture object, before SetUp runs, so it already exists when the start-up
  // settings are put together.
  ns::Ref<ui::Window> presentation_ = ns::make<ui::Window>();
};

TEST_F(PresentationWindow, TheWindowFromTheSettingsTakesTheDashboardBeforeTheKeyWindow) {
  withAccount();
  ZuraDuzav::launchDashboard();
  ASSERT_NE(root(), nullptr);
  EXPECT_EQ(root()->view().superview(), presentation_.get());
  // The top window is the same one, so code that asks for it ends up in the window that holds the
  // dashboard.
  EXPECT_EQ(ZuraDuzav::getTopApplicationWindow(), presentation_.get());
}

}  // namespace
