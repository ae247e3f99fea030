// Approval: the approval page while undecided, the game's own screen, the answer YES opening the
// login page, the logged-in callback held back behind the intro modal, and logging out.
#include <gtest/gtest.h>

#include "platform/ns/net/HTTPCookieStorage.h"
#include "platform/ns/net/URLError.h"
#include "social/core/facade/ZuraDuzavNotificationNames.h"
#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/core/requests/ZDProvider.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/foundation/fbclient/FBSession.h"
#include "social/pages/firstrun/ZDDoBootstrapController.h"
#include "social/pages/firstrun/ZDIntroNavigationController.h"
#include "social/pages/firstrun/ZDLinkSocialNetworksController.h"
#include "social/pages/firstrun/ZDUserRivezApprovalController.h"
#include "social/services/common/ZDUser.h"
#include "tests/social/session/ZDSessionFixture.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/FailingFileWrites.h"

namespace {

using session_test::SessionFixture;

// Starts with the service reachable and the player undecided, so a test that wants a login to go
// straight through calls approve() first.
class Approval : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    server_.addToken("bootstrap-access-token", "bootstrap-access-secret");
    setReachable(true);
  }

  // The keychain file's text ("" without one); the access token is kept under "oauth_token_access".
  std::string keychainText() const {
    // A missing file leaves the stream unopened; the iterator then equals the end iterator at
    // once, and the result is an empty string rather than an error.
    std::ifstream file(folder_ / "documents" / "Keychain.json");
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  // The page at the top of the intro flow shown as the root's content, or null.
  template <typename Page>
  static Page* introPage() {
    // The result is null when there is no root, when its content is not an intro flow, when the
    // flow has no navigation controller, or when another type of page is on top. A non-null result
    // therefore proves both that the flow is up and which page it shows.
    auto* intro = root() != nullptr ? dynamic_cast<ZDIntroNavigationBase*>(root()->contentController()) : nullptr;
    if (intro == nullptr || intro->navController() == nullptr) return nullptr;
    return dynamic_cast<Page*>(intro->navController()->topViewController());
  }
};

TEST_F(Approval, AnUndecidedPlayerSeesTheApprovalPageAsTheRootModalAndNothingIsSent) {
  // The change of reachability is what asks for a login; as nothing has been decided yet, that
  // request turns into the approval page.
  ZuraDuzav::gameServerReachabilityChanged(ns::Value(2));
  ZDUserRivezApprovalController* page = introPage<ZDUserRivezApprovalController>();
  ASSERT_NE(page, nullptr);
  EXPECT_NE(ZDIntroNavigationController::activeIntroNavigationController(), nullptr);
  // The game is asked about its own screen first, and dashboardWillAppear follows once it has
  // declined. No time has been advanced, so dashboardDidAppear is not in the list yet.
  EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"showCustomZuraDuzavApprovalScreen", "dashboardWillAppear"}));
  // Pumping gives a stray request time to reach the server; without it the check for an empty list
  // could pass too early.
  pumpFor(0.2);
  EXPECT_TRUE(server_.requests().empty());
  // While the flow is on screen, asking again shows nothing new.
  ZuraDuzav::presentUserRivezApprovalModal(ZDDelegate(), ZDDelegate());
  // The same pointer means that the page was neither rebuilt nor covered by a second one.
  EXPECT_EQ(introPage<ZDUserRivezApprovalController>(), page);
}

// With no server configured there is nothing to approve: a login asked for (start-up's, or a
// regained reachability's) shows no page, asks not even the game's own screen, stores no decision
// and sends nothing.
TEST_F(Approval, WithNoServerConfiguredAnUndecidedPlayerIsAskedNothing) {
  // All three count as no server: a host under the reserved example domain, the same kind of host
  // in capitals with a trailing dot and a port, and text that is no URL. The second shows that
  // neither letter case, the final dot nor the port makes such a host count as real.
  for (const char* url : {"https://api.zuraduzav.example/", "https://SERVER.EXAMPLE.:8443/", "not a url"}) {
    SCOPED_TRACE(url);
    ZDSettings::Instance()->setSetting(std::string(url), "server-url");
    EXPECT_FALSE(ZuraDuzav::isServerConfigured());
    // The direct login and the one started by reachability are both tried, since either could
    // otherwise bring up the approval page.
    ZuraDuzav::doBootstrap(false, std::nullopt, ZDDelegate(), ZDDelegate());
    ZuraDuzav::gameServerReachabilityChanged(ns::Value(2));
    EXPECT_EQ(root(), nullptr);
    EXPECT_EQ(ZDIntroNavigationController::activeIntroNavigationController(), nullptr);
    EXPECT_TRUE(delegate_->calls.empty()) << testing::PrintToString(delegate_->calls);
    EXPECT_FALSE(ZuraDuzav::hasUserSetRivezAccess());
  }
  pumpFor(0.2);
  EXPECT_TRUE(server_.requests().empty());
}

// A login that fails hands its failed request to the callbacks waiting for it, so that a page can
// say why: here a configured server that does not answer.
TEST_F(Approval, AFailedLoginGivesItsFailureCallbacksTheFailedRequest) {
  // Without approval the login would stop at the approval page and no request would be there to
  // fail.
  approve();
  // A loopback port that nobody listens on refuses the connection, so the failure comes quickly
  // and has a definite error code. The address still counts as a configured server, which the next
  // assertion confirms before the login starts.
  ZDSettings::Instance()->setSetting(
      "http://127.0.0.1:" + std::to_string(test_support::closedLoopbackPort()) + "/", "server-url");
  ASSERT_TRUE(ZuraDuzav::isServerConfigured());
  auto recorder = ns::make<road_test::CallerRecorder>();
  // The success callback is left empty; a login that wrongly succeeded would record nothing and
  // the wait below would run out.
  ZuraDuzav::doBootstrap(false, std::nullopt, ZDDelegate(), recorder->failure());
  ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"failure"});
  // These two are ASSERTs because the following lines dereference the loader and then its optional
  // error.
  ASSERT_NE(recorder->lastLoader, nullptr);
  ASSERT_TRUE(recorder->lastLoader->error().has_value());
  EXPECT_EQ(recorder->lastLoader->error()->code, ns::URLErrorCannotConnectToHost);
}

TEST_F(Approval, AGameWithItsOwnApprovalScreenGetsNoPage) {
  // The delegate now claims the approval screen for the game. The question is still put to it
  // once, but no root is made and so no dashboardWillAppear follows.
  delegate_->customApprovalScreen = true;
  ZuraDuzav::gameServerReachabilityChanged(ns::Value(2));
  EXPECT_EQ(root(), nullptr);
  EXPECT_EQ(delegate_->calls, std::vector<std::string>{"showCustomZuraDuzavApprovalScreen"});
}

TEST_F(Approval, YesStoresTheAnswerAndTheLoginPageLogsTheDeviceAccountInWhileTheIntroHoldsTheLoggedInCallback) {
  ZuraDuzav::gameServerReachabilityChanged(ns::Value(2));
  // Time has to move on for the modal to finish appearing before its button is used.
  advance(0.5);
  ZDUserRivezApprovalController* approval = introPage<ZDUserRivezApprovalController>();
  ASSERT_NE(approval, nullptr);
  // Drops the calls made while the approval page came up, so the later comparisons cover just what
  // follows the answer.
  delegate_->calls.clear();
  approval->clickedUseRivez();
  EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(ZuraDuzav::kApprovalKey), "YES");
  auto* bootstrapPage = introPage<ZDDoBootstrapController>();
  ASSERT_NE(bootstrapPage, nullptr) << "the login page is pushed on the flow";
  advance(0.5);
  // Both conditions are needed: the first says that the login worked, the second that its
  // bootstrap has ended, so nothing still running can change the state checked below.
  ASSERT_TRUE(waitFor([] { return ZuraDuzav::isSuccessfullyBootstrapped() && !ZuraDuzav::isBootstrapInFlight(); }));
  pumpFor(0.1);
  EXPECT_TRUE(delegate_->calls.empty()) << "held back while the intro is up";
  EXPECT_TRUE(bootstrapPage->messageLabel()->isHidden()) << "no error text";

  ZuraDuzav::dismissRootControllerOrItsModal();
  // The order matters: the dashboard announces that it is going before the held callback is
  // delivered. The 7 is the user id that came back from the login.
  EXPECT_EQ(delegate_->calls, (std::vector<std::string>{"dashboardWillDisappear", "userLoggedIn 7"}));
  advance(0.5);
  // A second dismissal, after the flow has gone, must not deliver the held callback again; the
  // count stays at 1.
  ZuraDuzav::dismissRootControllerOrItsModal();
  EXPECT_EQ(std::count(delegate_->calls.begin(), delegate_->calls.end(), "userLoggedIn 7"), 1);
  EXPECT_EQ(root(), nullptr);
}

// On a full disk a new account's token could not be kept: the account would be lost to the device
// and the next start would make another. The login that would make it is not sent and the page says
// why; with room again, the next login makes the one account and keeps its token.
TEST_F(Approval, ALoginThatWouldMakeAnAccountWhoseTokenCannotBeKeptIsNotSentAndThePageSaysWhy) {
  ZuraDuzav::gameServerReachabilityChanged(ns::Value(2));
  advance(0.5);
  ZDUserRivezApprovalController* approval = introPage<ZDUserRivezApprovalController>();
  ASSERT_NE(approval, nullptr);
  // Declared outside the block because the message is read again after file writes work once more.
  ZDDoBootstrapController* bootstrapPage = nullptr;
  {
    // File writes fail for as long as this object lives. The wait for the error text stays inside
    // the block, so the login is refused while the disk is still full.
    test_support::FailingFileWrites fullDisk;
    approval->clickedUseRivez();
    bootstrapPage = introPage<ZDDoBootstrapController>();
    ASSERT_NE(bootstrapPage, nullptr);
    advance(0.5);
    ASSERT_TRUE(waitFor([&] { return !bootstrapPage->messageLabel()->isHidden(); }));
  }
  EXPECT_NE(bootstrapPage->messageLabel()->text().find("no room left to keep a ZuraDuzav account"),
            std::string::npos)
      << bootstrapPage->messageLabel()->text();
  EXPECT_TRUE(requestsEndingWith("/bootstrap.xml").empty()) << "no account made";
  EXPECT_FALSE(ZuraDuzav::isSuccessfullyBootstrapped());

  // The player's YES was stored by the approval page, so this login needs no further answer and
  // can go straight out.
  ZuraDuzav::doBootstrap(false, std::nullopt, ZDDelegate(), ZDDelegate());
  ASSERT_TRUE(
      waitFor([] { return ZuraDuzav::isSuccessfullyBootstrapped() && !ZuraDuzav::isBootstrapInFlight(); }));
  // This counts the whole test: no request during the full disk and one after it. A second one
  // would mean a second account.
  EXPECT_EQ(requestsEndingWith("/bootstrap.xml").size(), 1u);
  // The closing quote is part of the search text, so an entry named oauth_token_access_room could
  // not satisfy it. The next check looks for that longer name separately.
  EXPECT_NE(keychainText().find("\"oauth_token_access\""), std::string::npos);
  EXPECT_EQ(keychainText().find("oauth_token_access_room"), std::string::npos) << "no probe left behind";
}

// The login that registers the device's push token makes an account too when no token signs it.
TEST_F(Approval, ThePushTokensLoginMakesNoAccountTheDeviceCannotKeep) {
  approve();
  {
    test_support::FailingFileWrites fullDisk;
    ZuraDuzav::doBootstrapWithDeviceToken(ns::Data::fromString("device token"), false);
    // Read straight after the call without pumping, so the refusal has to be decided before
    // doBootstrapWithDeviceToken returns.
    EXPECT_EQ(ZuraDuzav::lastLoginFailure(), ZDLoginFailure::NoRoomForAccount);
  }
  // A refused login must not leave the bootstrap marked as running, even though no request was
  // ever sent that could end it.
  EXPECT_FALSE(ZuraDuzav::isBootstrapInFlight());
  EXPECT_FALSE(ZuraDuzav::isSuccessfullyBootstrapped());
}

TEST_F(Approval, NoStoresTheAnswerAndStartsGameCenterWithoutALogin) {
  ZuraDuzav::gameServerReachabilityChanged(ns::Value(2));
  ZDUserRivezApprovalController* approval = introPage<ZDUserRivezApprovalController>();
  ASSERT_NE(approval, nullptr);
  approval->clickedDontUseRivez();
  // A refusal is stored as "NO" rather than left blank, which keeps a player who declined apart
  // from one who has not been asked.
  EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(ZuraDuzav::kApprovalKey), "NO");
  pumpFor(0.2);
  // Just the login request is ruled out; other requests may arrive without failing the test.
  for (const auto& request : server_.requests()) EXPECT_FALSE(request.path.ends_with("/bootstrap.xml"));
}

TEST_F(Approval, AFirstLoginShowsTheLinkNetworksPageOnceAndHoldsTheLoginStepsUntilItCloses) {
  // With the answer already given no approval page comes up, so the link networks page is the
  // first one that the flow shows.
  approve();
  ZuraDuzav::gameServerReachabilityChanged(ns::Value(2));
  ASSERT_TRUE(waitFor([] { return ZuraDuzav::isSuccessfullyBootstrapped() && !ZuraDuzav::isBootstrapInFlight(); }));
  EXPECT_NE(introPage<ZDLinkSocialNetworksController>(), nullptr);
  EXPECT_TRUE(ZDLinkSocialNetworksController::hasSessionSeenLinkSocialNetworksScreen());
  pumpFor(0.2);
  // The login has succeeded by now, yet userLoggedIn is missing: it waits for the page to close.
  // The announcements request is held back in the same way.
  EXPECT_EQ(delegate_->calls, std::vector<std::string>{"dashboardWillAppear"});
  for (const auto& request : server_.requests()) EXPECT_FALSE(request.path.ends_with("announcements.xml"));
  advance(0.5);
  ZuraDuzav::dismissRootControllerOrItsModal();
  // Only the last call is compared, because the dismissal reports the disappearing dashboard
  // before it.
  EXPECT_EQ(delegate_->calls.back(), "userLoggedIn 42");
  // The request goes out after the dismissal returns, so the test has to wait for it.
  EXPECT_TRUE(waitFor([&] {
    for (const auto& request : server_.requests()) {
      if (request.path.ends_with("announcements.xml")) return true;
    }
    return false;
  }));
}

TEST_F(Approval, LogoutForgetsThePlayerAndPostsOfflineOnlyFromOnlineMode) {
  approve();
  // Set to true so that finding it false at the end proves the logout reset it.
  ZuraDuzav::setDoneWithGetTheMost(true);
  int offlineNotices = 0;
  ns::NotificationCenter::defaultCenter().addObserver(this, ZDNSNotificationUserOffline, nullptr,
                                                      [&](const ns::Notification&) { ++offlineNotices; });
  // The player has approved but not logged in, so this logout must not post the offline notice.
  ZuraDuzav::logoutUser();
  EXPECT_EQ(offlineNotices, 0) << "not in online mode yet";

  ZuraDuzav::doBootstrap(ZDDelegate());
  // Logging out writes "NO" as the stored answer, as checked further down, so approval has to be
  // given again before a login can succeed.
  approve();
  ZuraDuzav::doBootstrap(ZDDelegate());
  ASSERT_TRUE(waitFor([] { return ZuraDuzav::isSuccessfullyBootstrapped() && !ZuraDuzav::isBootstrapInFlight(); }));
  // A session cookie for the test server's host, planted so that the loop near the end has
  // something that must have been removed.
  ns::HTTPCookie session;
  session.name = "_of_session";
  session.value = "abc";
  session.domain = "127.0.0.1";
  ns::HTTPCookieStorage::sharedHTTPCookieStorage().setCookies({session});
  // Confirms that the token really was kept; otherwise its absence after the logout would prove
  // nothing.
  ASSERT_NE(keychainText().find("\"oauth_token_access\""), std::string::npos);
  delegate_->calls.clear();
  // The local reference keeps the session object alive after the logout, so its cleared state can
  // still be read. It is begun directly with a uid and key, with no Facebook login.
  auto facebook = FBSession::sessionForApplicationWithProxy("fb-key", "http://127.0.0.1:1/proxy", nullptr);
  FBSession::setSession(facebook.get());
  facebook->begin(4242, "fb-session-key", "fb-secret", std::nullopt);
  ASSERT_TRUE(facebook->isConnected());

  ZuraDuzav::logoutUser();
  // The total is 1 because the first logout added nothing and this one, made from online mode,
  // added one.
  EXPECT_EQ(offlineNotices, 1);
  EXPECT_FALSE(facebook->isConnected()) << "the Facebook session ended too";
  EXPECT_EQ(facebook->uid(), 0u);
  EXPECT_EQ(delegate_->calls, std::vector<std::string>{"userLoggedOut 1001"});
  EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(ZuraDuzav::kApprovalKey), "NO");
  EXPECT_FALSE(ZuraDuzav::isSuccessfullyBootstrapped());
  EXPECT_FALSE(ZuraDuzav::hasBootstrapCompleted());
  EXPECT_FALSE(ZuraDuzav::provider()->isAuthenticated());
  EXPECT_FALSE(ZuraDuzav::doneWithGetTheMost());
  EXPECT_FALSE(ZDLinkSocialNetworksController::hasSessionSeenLinkSocialNetworksScreen());
  // The id falls back to that of the invalid user, with an empty string if that user has none.
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserId(), ZDUser::invalidUser()->userId().value_or(""));
  for (const ns::HTTPCookie& cookie : ns::HTTPCookieStorage::sharedHTTPCookieStorage().cookies()) {
    EXPECT_NE(cookie.name, "_of_session");
  }
  EXPECT_EQ(keychainText().find("\"oauth_token_access\""), std::string::npos);
}

}  // namespace
