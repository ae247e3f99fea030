// The switch-user page against the stand-in, opened by the facade's launcher: the device's
// accounts as rows, a tap that drops the local credentials and signs that user in (the signed-in
// page follows even when the login fails), and the footer's e-mail sign-in; with a picture of the
// page on request.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "social/core/requests/ZDProvider.h"
#include "social/dashboard/pages/ZDShowMessageAndReturnController.h"
#include "social/pages/firstrun/ZDUseNewOrOldAccountController.h"
#include "social/pages/firstrun/ZDZuraDuzavAccountLoginController.h"
#include "tests/social/session/ZDLookCapture.h"
#include "tests/social/session/ZDSessionFixture.h"

namespace {

using session_test::SessionFixture;

constexpr const char* kTwoAccounts =
    "<?xml version=\"1.0\"?><resources><user><id>7</id><name>Ann</name><gamer_score>120</gamer_score></user>"
    "<user><id>8</id><name>Bo</name><gamer_score>40</gamer_score></user></resources>";

class SwitchUserPage : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    withAccount();
    goOnline();
    server_.addToken("bootstrap-access-token", "bootstrap-access-secret");
  }

  // Pumps the loop, moving the manual clock along, until the condition holds.
  bool settle(const std::function<bool()>& condition) {
    return waitFor([&] {
      advance(0.05);
      return condition();
    });
  }

  // The page the launcher pushed, once its accounts are listed.
  ZDUseNewOrOldAccountController* openPage() {
    script("GET", "/users/for_device.xml", 200, kTwoAccounts);
    ZuraDuzav::launchDashboardWithSwitchUserPage();
    ZDUseNewOrOldAccountController* page = nullptr;
    settle([&] {
      page = selectedTab() != nullptr
                 ? dynamic_cast<ZDUseNewOrOldAccountController*>(selectedTab()->topViewController())
                 : nullptr;
      return page != nullptr && page->getNumCellsInTable() == 2 && !selectedTab()->isTransitioning();
    });
    return page;
  }

  std::vector<standin::RecordedRequest> bootstraps() const {
    std::vector<standin::RecordedRequest> found;
    for (const auto& request : server_.requests()) {
      if (request.path.ends_with("/bootstrap.xml")) found.push_back(request);
    }
    return found;
  }

  // The game's window as drawn once the bars have slid into place, for a look.
  void capture(const char* name) {
    for (int step = 0; step < 20; ++step) settle([] { return true; });
    window_->layoutIfNeeded();
    captureForLook(*window_, name);
  }
};

TEST_F(SwitchUserPage, ListsTheDevicesAccountsBetweenItsHeaderAndFooter) {
  ZDUseNewOrOldAccountController* page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->title(), "Choose Account");
  ui::TableView& table = page->tableView();
  ASSERT_NE(table.tableHeaderView(), nullptr);
  ASSERT_NE(table.tableFooterView(), nullptr);
  EXPECT_EQ(table.tableHeaderView()->frame().size.width, table.frame().size.width);
  ASSERT_NE(page->footerButton(), nullptr);
  capture("switch_user");
}

TEST_F(SwitchUserPage, ATapDropsTheCredentialsAndSignsThatUserInAndTheSignedInPageFollowsEitherWay) {
  for (const int status : {200, 403}) {
    SCOPED_TRACE(status);
    if (status == 403) script("POST", "/bootstrap.xml", 403, "");
    server_.clearRequests();
    ZDUseNewOrOldAccountController* page = openPage();
    ASSERT_NE(page, nullptr);
    ui::NavigationController* stack = selectedTab();
    page->tableViewDidSelectRowAtIndexPath(page->tableView(), ui::IndexPath{0, 1});
    EXPECT_FALSE(ZuraDuzav::provider()->isAuthenticated()) << "the local credentials are dropped first";
    // The page pushed above the switch page (the client's own error page may follow a refusal).
    ZDShowMessageAndReturnController* signedIn = nullptr;
    ASSERT_TRUE(settle([&] {
      const auto& pages = stack->viewControllers();
      const auto at = std::find(pages.begin(), pages.end(), ns::Ref<ui::ViewController>(page));
      signedIn = at != pages.end() && at + 1 != pages.end()
                     ? dynamic_cast<ZDShowMessageAndReturnController*>((at + 1)->get())
                     : nullptr;
      return signedIn != nullptr && !stack->isTransitioning();
    }));
    ASSERT_EQ(bootstraps().size(), 1u);
    EXPECT_EQ(bootstraps()[0].parameter("user_id"), "8");
    EXPECT_EQ(signedIn->controllerToPopTo(), stack->viewControllers().front().get());
    EXPECT_TRUE(signedIn->navigationItem().hidesBackButton());
    if (status == 200) capture("switch_user_signed_in");
    ZuraDuzav::destroyDashboard();
    withAccount();
  }
}

TEST_F(SwitchUserPage, TheFooterOpensTheEmailSignInWhoseCancelReturnsToTheRoot) {
  ZDUseNewOrOldAccountController* page = openPage();
  ASSERT_NE(page, nullptr);
  ui::NavigationController* stack = selectedTab();
  page->clickedUseOld();
  auto* login = dynamic_cast<ZDZuraDuzavAccountLoginController*>(stack->topViewController());
  ASSERT_NE(login, nullptr);
  ASSERT_NE(login->introFlowSpacer(), nullptr);
  EXPECT_TRUE(login->introFlowSpacer()->isHidden());
  ASSERT_TRUE(settle([&] { return !stack->isTransitioning(); }));
  login->cancelSetup();
  ASSERT_TRUE(settle([&] { return stack->viewControllers().size() == 1 && !stack->isTransitioning(); }));
}

}  // namespace
