// The client session's test fixture: the request road's fixture (a started client pointed at the
// stand-in) with the dashboard pages registered, the offline, leaderboard, high-score, user,
// achievement and bootstrap services running, no approval stored and no token held, a recording
// delegate of the game, the game's key window, and the main run loop on a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/Window.h"
#include "social/core/device/ZDLocation.h"
#include "social/core/facade/ZDDelegatesContainer.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavDelegate.h"
#include "social/core/notifications/ZDNotificationDelegate.h"
#include "social/core/requests/ZDProvider.h"
#include "social/dashboard/navigation/ZDRootController.h"
#include "social/dashboard/tabs/ZDTabbedDashboardController.h"
#include "social/pages/common/ZDDashboardPagesRegistration.h"
#include "social/pages/firstrun/ZDLinkSocialNetworksController.h"
#include "social/pages/scores/ZDShareLocationController.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/common/ZDUser.h"
#include "social/services/firstrun/ZDBootstrapService.h"
#include "tests/social/dashboard/ZDGameArt.h"
#include "tests/social/services/ZDRecordingNoticeCentre.h"
#include "tests/social/services/ZDScoresFixture.h"

namespace session_test {

// A user of the reply model with an id and a name.
inline ns::Ref<ZDUser> player(const std::string& id, const std::string& name) {
  auto user = ns::make<ZDUser>();
  user->setResourceId(id);
  user->setName(name);
  return user;
}

// The file name of the picture's source; empty without a picture.
inline std::string imageName(const ns::Ref<ui::Image>& image) {
  return image ? std::filesystem::path(image->name()).filename().string() : "";
}

// A reply of resources: the document around the given elements.
inline std::string resources(const std::string& inner) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources>" + inner + "</resources>";
}

// The game's delegate: each call as "<method> <argument>".
class GameDelegate final : public ns::Object, public ZuraDuzavDelegate {
 public:
  void userLoggedIn(const std::string& userId) override { calls.push_back("userLoggedIn " + userId); }
  void offlineUserLoggedIn(const std::string& userId) override { calls.push_back("offlineUserLoggedIn " + userId); }
  void userLoggedOut(const std::string& userId) override { calls.push_back("userLoggedOut " + userId); }
  bool showCustomZuraDuzavApprovalScreen() override {
    calls.push_back("showCustomZuraDuzavApprovalScreen");
    return customApprovalScreen;
  }
  void dashboardWillAppear() override { calls.push_back("dashboardWillAppear"); }
  void dashboardDidAppear() override { calls.push_back("dashboardDidAppear"); }
  void dashboardWillDisappear() override { calls.push_back("dashboardWillDisappear"); }
  void dashboardDidDisappear() override { calls.push_back("dashboardDidDisappear"); }

  std::vector<std::string> calls;
  bool customApprovalScreen = false;
};

class SessionFixture : public scores_test::ScoresFixture {
 protected:
  explicit SessionFixture(standin::StandinServer::Transport transport = standin::StandinServer::Transport::Http)
      : ScoresFixture(transport) {}

  void SetUp() override {
    ScoresFixture::SetUp();
    clock_ = useManualClock();
    ZDRegisterDashboardPages();
    ns::UserDefaults::standardUserDefaults().removeObjectForKey(ZuraDuzav::kApprovalKey);
    ZuraDuzav::provider()->setAccessToken(std::nullopt, std::nullopt);
    startServices();
    ZDAchievementService::initializeService();
    ZDBootstrapService::initializeService();
    delegate_ = ns::make<GameDelegate>();
    ZuraDuzav::setDelegates(ZDDelegatesContainer::containerWithZuraDuzavDelegate(delegate_, nullptr, nullptr));
    ui::StatusBar::shared().setHidden(false, false);
    ui::StatusBar::shared().setOrientation(1, false);
    window_ = ns::make<ui::Window>(ui::Rect{ui::Point{}, ui::Size{320, 480}});
    window_->makeKeyAndVisible();
  }

  void TearDown() override {
    ns::NotificationCenter::defaultCenter().removeObserver(this);
    // A shown alert stays among the process's visible alerts until it is dismissed: a page's alert
    // (the game's page offline says "No offline support") would answer a later case's wait for one.
    dismissAlerts();
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::destroyDashboard();
    // An animation ends on a main-loop timer, which outlives the case's clock: a page's loading view
    // still fading would end in the next case, and its did-stop start blocks there.
    for (int step = 0; step < 50 && ui::Animations::shared().isAnimating(); ++step) advance(0.1);
    ZuraDuzav::setDelegates(nullptr);
    ZDBootstrapService::shutdownService();
    ZDAchievementService::shutdownService();
    // The linking page is shown once a session and the location retries are counted over the
    // process: the next case meets them as a new process does.
    ZDLinkSocialNetworksController::invalidateSessionSeenLinkSocialNetworksScreen();
    ZDLocation::forgetRetries();
    ZDShareLocationController::forgetRetries();
    ScoresFixture::TearDown();
    delegate_ = nullptr;
    window_ = nullptr;
  }

  static void dismissAlerts() {
    for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts())
      alert->dismissWithClickedButtonIndex(0, false);
  }

  // The game's own art in the test's bundle, so that pages show what a player sees.
  void useGameArt() { zd_test::copyGameArt(folder_ / "bundle"); }

  // The requests the stand-in received, oldest first: for the path, for the path with the method,
  // or for any path ending so.
  std::vector<standin::RecordedRequest> requestsTo(const std::string& path) const {
    return requestsWhere([&](const standin::RecordedRequest& request) { return request.path == path; });
  }
  std::vector<standin::RecordedRequest> requestsTo(const std::string& method, const std::string& path) const {
    return requestsWhere(
        [&](const standin::RecordedRequest& request) { return request.method == method && request.path == path; });
  }
  std::vector<standin::RecordedRequest> requestsEndingWith(const std::string& pathEnd) const {
    return requestsWhere([&](const standin::RecordedRequest& request) { return request.path.ends_with(pathEnd); });
  }
  std::vector<standin::RecordedRequest> requestsWhere(
      const std::function<bool(const standin::RecordedRequest&)>& matches) const {
    std::vector<standin::RecordedRequest> found;
    for (const auto& request : server_.requests()) {
      if (matches(request)) found.push_back(request);
    }
    return found;
  }

  // Runs what is due now and what falls due within the seconds.
  void advance(double seconds) { ns::RunLoop::main().advanceClock(seconds); }

  // Pumps the loop (network answers arrive in real time) until the condition holds.
  static bool waitFor(const std::function<bool()>& condition) { return test_support::pumpMainRunLoopUntil(condition); }

  static ZDRootController* root() { return dynamic_cast<ZDRootController*>(ZuraDuzav::getRootController()); }

  static void approve() { ns::UserDefaults::standardUserDefaults().setObject("YES", ZuraDuzav::kApprovalKey); }

  // An approved player with an account.
  static void withAccount() {
    approve();
    ZuraDuzav::provider()->setAccessToken(road_test::kAccessToken, road_test::kAccessSecret);
  }

  static ZDTabbedDashboardController* hub() {
    return root() != nullptr ? dynamic_cast<ZDTabbedDashboardController*>(root()->contentController()) : nullptr;
  }

  // The selected tab's page name; empty when no tab is selected.
  static std::string selectedTabName() {
    ZDTabBarItem* tab = hub() != nullptr ? hub()->tabBar().selectedTab() : nullptr;
    return tab != nullptr ? tab->viewControllerName().value_or("") : "";
  }

  static ui::NavigationController* selectedTab() {
    return hub() != nullptr ? dynamic_cast<ui::NavigationController*>(hub()->selectedViewController()) : nullptr;
  }

  // The texts of the background notices shown so far.
  std::vector<std::string> noticeTexts() const {
    std::vector<std::string> texts;
    for (const auto& call : ZDRecordingNoticeCentre::sharedInstance()->calls()) {
      if (call.operation == "showBackgroundNotice" && call.notice) texts.push_back(call.notice->notificationText());
    }
    return texts;
  }

  std::shared_ptr<plat::ManualClock> clock_;
  ns::Ref<GameDelegate> delegate_;
  // The game's window, key and visible.
  ns::Ref<ui::Window> window_;
};

}  // namespace session_test
