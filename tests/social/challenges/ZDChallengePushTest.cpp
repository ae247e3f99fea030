// Challenge pushes through the facade, and the game's side of the challenge pages: a push received
// while running counts, badges, fetches and shows its notice; a push that launched the game waits
// for the login and then opens the challenge on the dashboard; the send page opens in a framed page
// stack.
#include <gtest/gtest.h>

#include "platform/ui/system/ApplicationIconBadge.h"
#include "social/core/facade/ZDDelegatesContainer.h"
#include "social/core/hooks/ZDGameProfilePageBase.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/core/hooks/ZDTabbedDashboardBase.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/pages/challenges/ZDChallengeDetailController.h"
#include "social/pages/challenges/ZDChallengeListController.h"
#include "social/pages/challenges/ZDSendChallengeController.h"
#include "social/pages/common/ZDDashboardPagesRegistration.h"
#include "social/services/challenges/ZDChallengeService.h"
#include "social/services/firstrun/ZDBootstrapService.h"
#include "tests/social/challenges/ZDChallengeFixture.h"
#include "tests/support/RunLoopPump.h"

namespace {

using challenge_test::ChallengeFixture;
using challenge_test::RecordingGame;

// Builds the payload of a challenge push: its type and the id of the record to fetch. `setObject`
// takes the value first and the key second.
ns::Dictionary challengePush(const std::string& id) {
  ns::Dictionary push;
  push.setObject("challenge", "notification_type");
  push.setObject(id, "resource_id");
  return push;
}

// Puts a recording game behind the facade for the length of a test. The delegates, the unviewed
// count and the dashboard are reached through static calls and would carry over into the next
// test, so they are set up here and cleared again afterwards.
class ChallengePushes : public ChallengeFixture {
 protected:
  void SetUp() override {
    ChallengeFixture::SetUp();
    // The tests below open dashboard pages through the facade and never create one themselves, so
    // the pages are registered before any test body runs.
    ZDRegisterDashboardPages();
    game_ = ns::make<RecordingGame>();
    ZuraDuzav::setDelegates(ZDDelegatesContainer::containerWithZuraDuzavDelegate(nullptr, game_, nullptr));
    // Starts from a known value, so that a single push has to bring the count to exactly 1.
    ZuraDuzav::setUnviewedChallengesCount(0);
  }
  void TearDown() override {
    // Not all tests open a dashboard, hence the guard. It is taken down while the delegates are
    // still set, and the base class cleans up last.
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::destroyDashboard();
    ZuraDuzav::setDelegates(nullptr);
    ZDBootstrapService::shutdownService();
    game_ = nullptr;
    ChallengeFixture::TearDown();
  }
  ns::Ref<RecordingGame> game_;
};

TEST_F(ChallengePushes, AReceivedPushCountsBadgesFetchesAndShowsItsNotice) {
  EXPECT_TRUE(ZuraDuzav::applicationDidReceiveRemoteNotification(challengePush("55")));
  // The count and the badge are checked before the main loop runs, so they have to change within
  // the call itself and not wait for the download.
  EXPECT_EQ(ZuraDuzav::unviewedChallengesCount(), 1);
  EXPECT_EQ(ui::ApplicationIconBadge::shared().number(), 1);
  // The notice, unlike the count, comes later, so the main loop has to run before it can be seen.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !shownNotices().empty(); }));
  EXPECT_EQ(shownNotices(), std::vector<std::string>{"New Challenge! (3, 5)"});
  ASSERT_EQ(requestsTo("/challenges_users/55.xml").size(), 1u);
  EXPECT_EQ(requestsTo("/challenges_users/55.xml")[0].method, "GET");
}

TEST_F(ChallengePushes, ALaunchingPushWaitsForTheLoginThenOpensTheChallenge) {
  // Puts the facade back into the state before a login, which the launch handling below has to
  // wait for.
  ZuraDuzav::setSuccessfullyBootstrapped(false);
  ZDBootstrapService::initializeService();
  server_.addToken("bootstrap-access-token", "bootstrap-access-secret");
  // No link-networks intro after the login: the hub is what this test looks at.
  ZuraDuzav::setDoneWithGetTheMost(true);
  ns::Dictionary options;
  // The system hands a push that launched the application over inside the launch options, under
  // this key.
  options.setObject(challengePush("55"), "UIApplicationLaunchOptionsRemoteNotificationKey");
  EXPECT_TRUE(ZuraDuzav::respondToApplicationLaunchOptions(options));
  // Gives a request sent too early the time to show up; checking at once could miss it.
  pumpFor(0.1);
  EXPECT_TRUE(server_.requests().empty()) << "nothing before the login";

  // The login is what releases the waiting push: the record is fetched with no further call from
  // the test.
  ZuraDuzav::doBootstrap(false, ZDDelegate(), ZDDelegate());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return requestsTo("/challenges_users/55.xml").size() == 1; }));
  // The hub's game profile tab.
  const auto gameProfileStack = [] {
    // Any step may still be missing while the dashboard is being built. Each gives null in that
    // case and the result is an empty list, so the wait below can poll from the start.
    ZDRootControllerBase* root = ZuraDuzav::getRootController();
    auto* tabs = root != nullptr ? dynamic_cast<ZDTabbedDashboardBase*>(root->contentController()) : nullptr;
    auto* navigation = tabs != nullptr ? dynamic_cast<ui::NavigationController*>(tabs->selectedViewController()) : nullptr;
    return navigation != nullptr ? navigation->viewControllers() : std::vector<ns::Ref<ui::ViewController>>{};
  };
  // Three pages are expected, from bottom to top: the game's own page, the challenge list and the
  // detail. Going back from the challenge therefore leads through the list.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return gameProfileStack().size() >= 3; }));
  const std::vector<ns::Ref<ui::ViewController>> pages = gameProfileStack();
  EXPECT_EQ(pages.front()->title(), ZuraDuzav::applicationShortDisplayName()) << "the game's own page";
  EXPECT_NE(dynamic_cast<ZDGameProfilePageBase*>(pages.front().get()), nullptr);
  // The list is looked up from the top of the stack, directly beneath the detail page.
  EXPECT_NE(dynamic_cast<ZDChallengeListController*>(pages[pages.size() - 2].get()), nullptr);
  const auto* detail = dynamic_cast<ZDChallengeDetailController*>(pages.back().get());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->challengeId(), "77") << "the challenge of record 55, whose receivers the page lists";
  EXPECT_EQ(requestsTo("/bootstrap.xml").size(), 1u);
  EXPECT_EQ(server_.requests()[0].path, "/bootstrap.xml") << "the login came first";
}

TEST_F(ChallengePushes, AFailedLoginAfterALaunchingPushShowsTheError) {
  ZuraDuzav::setSuccessfullyBootstrapped(false);
  ZDBootstrapService::initializeService();
  // The login itself is made to fail, so the waiting push is never released to fetch its
  // challenge.
  script("POST", "/bootstrap.xml", 500, "<errors/>");
  ns::Dictionary options;
  options.setObject(challengePush("55"), "UIApplicationLaunchOptionsRemoteNotificationKey");
  EXPECT_TRUE(ZuraDuzav::respondToApplicationLaunchOptions(options));
  ZuraDuzav::doBootstrap(false, ZDDelegate(), ZDDelegate());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] {
    const auto shown = shownNotices();
    // Looks for the text among all the notices shown, since the failed login may bring up others
    // too.
    return std::find(shown.begin(), shown.end(), "Error downloading challenge. (3, 3)") != shown.end();
  }));
  // The error has to come from the failed login alone: no request for the challenge may have gone
  // out.
  EXPECT_TRUE(requestsTo("/challenges_users/55.xml").empty());
}

TEST_F(ChallengePushes, TheSendPageOpensInAFramedPageStack) {
  // No dashboard was launched before this call, so it has to bring up the root controller itself.
  ZDChallengeService::displaySendChallengeModal("5", "Beat this", ns::Data::fromString("kick"));
  ZDRootControllerBase* root = ZuraDuzav::getRootController();
  ASSERT_NE(root, nullptr);
  // The framed stack is the root's direct content here, where the launching push above finds the
  // tabbed dashboard.
  auto* stack = dynamic_cast<ZDFramedNavigationController*>(root->contentController());
  ASSERT_NE(stack, nullptr);
  auto* page = dynamic_cast<ZDSendChallengeController*>(stack->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->title(), "Challenge Friends");
}

}  // namespace
