// The first-run flow over the stand-in: the intro container's frame, approving and declining, the
// bootstrap page offline and after failures, the device's accounts (none, one, several), the new
// account's name, the dead end after a failed login from the list, and the linking page at the end
// (its switches and settings, its connect buttons, the game-network page, presence switched off).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/plat/net/TlsSocket.h"
#include "platform/plat/system/Log.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/text/Keyboard.h"
#include "social/core/device/ZDLocation.h"
#include "social/core/hooks/ZDIntroNavigationBase.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/core/requests/ZDReachability.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/pages/firstrun/ZDDoBootstrapController.h"
#include "social/pages/firstrun/ZDExistingAccountController.h"
#include "social/pages/firstrun/ZDGameCenterIntegrationController.h"
#include "social/pages/firstrun/ZDIntroNavigationController.h"
#include "social/pages/firstrun/ZDLinkSocialNetworksController.h"
#include "social/pages/firstrun/ZDNewAccountController.h"
#include "social/pages/firstrun/ZDTwitterAccountLoginController.h"
#include "social/pages/firstrun/ZDUserRivezApprovalController.h"
#include "social/pages/firstrun/ZDWebApprovalController.h"
#include "social/services/account/ZDUsersCredentialService.h"
#include "social/services/common/ZDUser.h"
#include "social/services/mypage/ZDUserSettingService.h"
#include "tests/social/services/ZDPresenceFixture.h"
#include "tests/social/session/ZDFriendPagesFixture.h"
#include "tests/social/session/ZDLookCapture.h"
#include "tests/social/session/ZDSessionFixture.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/NetworkNamespace.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

using session_test::SessionFixture;

// The scripted replies and the request checks both use these three paths, so a test that scripts a
// reply and then counts requests is looking at the same address.
constexpr const char* kDeviceUsersPath = "/users/for_device.xml";
constexpr const char* kBootstrapPath = "/bootstrap.xml";
constexpr const char* kUpdateNamePath = "/users/update_name.xml";

// Builds the reply to the look-up of the device's accounts. An empty list gives a bare resources
// element, which sends the flow down the new-account path; one id leads to a login, and several to
// the list page. The names read "Player 7", while the login's reply gives "Kicker 7", so a test
// can tell which reply a page took its name from.
std::string usersReply(const std::vector<std::string>& ids) {
  std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources>";
  for (const std::string& id : ids) body += "<user><id>" + id + "</id><name>Player " + id + "</name></user>";
  return body + "</resources>";
}

// A new account, "Kicker 55", as the service makes one.
std::string newAccountBootstrapReply() {
  // The access token and secret here are the pair that SetUp registers with the test server. They
  // must stay equal, or signed requests made after this login, such as the name change, would no
  // longer be checked as "ok".
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources><bootstrap>"
         "<user><id>55</id><name>Kicker 55</name></user>"
         "<logged_in_user_is_new_user>true</logged_in_user_is_new_user>"
         "<access_token>bootstrap-access-token</access_token>"
         "<access_token_secret>bootstrap-access-secret</access_token_secret>"
         "<client_application_id>901</client_application_id></bootstrap></resources>";
}

// Records the callbacks it gets, and whether the flow's modal had begun to close at the time (the
// game heard "dashboardWillDisappear").
class Outcome final : public ns::Object, public ZDCallbackable {
 public:
  // The list is borrowed, not copied, so it must outlive this object. Without a list
  // flowWasClosing stays false, and only the count means anything.
  explicit Outcome(const std::vector<std::string>* gameCalls = nullptr) : gameCalls_(gameCalls) {}
  bool canReceiveCallbacksNow() override { return true; }
  void happened(const ns::Value&, const ns::Value&) {
    ++count;
    // This searches the whole call history, not just the latest call, so a
    // "dashboardWillDisappear" left from an earlier flow would also count. A test that closes
    // several flows has to clear the list between them. Each callback overwrites the flag.
    flowWasClosing = gameCalls_ != nullptr && std::find(gameCalls_->begin(), gameCalls_->end(),
                                                        "dashboardWillDisappear") != gameCalls_->end();
  }
  ZDDelegate delegate() { return ZDDelegate(this, &Outcome::happened); }

  int count = 0;
  bool flowWasClosing = false;

 private:
  const std::vector<std::string>* gameCalls_;
};

// Shared ground for the first-run tests: it drives the real controllers through the facade and
// finds the page on top of the intro stack. Pages are handed out as raw pointers that the intro
// stack owns, so a test must not use one once the flow has closed and its time has been advanced.
// The transport is passed on so that derived fixtures can run the same flow over HTTPS.
class IntroFlow : public SessionFixture {
 protected:
  explicit IntroFlow(standin::StandinServer::Transport transport = standin::StandinServer::Transport::Http)
      : SessionFixture(transport) {}

  void SetUp() override {
    SessionFixture::SetUp();
    // Registers the credentials that the scripted login replies hand out, so that requests signed
    // with them afterwards pass the server's signature check.
    server_.addToken("bootstrap-access-token", "bootstrap-access-secret");
    setReachable(true);
  }
  void TearDown() override {
    dismissAlerts();
    // Orientation and screen size are global, and the large-screen test changes both. They are put
    // back here, before the base tears the session down, so that the next test starts as a phone
    // of 320 by 480 in portrait.
    ZuraDuzav::setDashboardOrientation(1);
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 20.0);
    SessionFixture::TearDown();
  }

  // The intro container as drawn, for a look.
  static void capture(const char* name) {
    ZDIntroNavigationController* intro = ZDIntroNavigationController::activeIntroNavigationController();
    // With no container up there is nothing to draw, and the call does nothing, so a look never
    // fails a test by itself.
    if (intro != nullptr) captureForLook(intro->view(), name);
  }

  template <typename Page>
  static Page* introPage() {
    // Gives the top page only when the root shows an intro container and that page has the wanted
    // type; otherwise null. It therefore serves both to wait for a page and to prove that the flow
    // has closed. With ui::ViewController as the type, any page on top counts.
    auto* intro = root() != nullptr ? dynamic_cast<ZDIntroNavigationBase*>(root()->contentController()) : nullptr;
    if (intro == nullptr || intro->navController() == nullptr) return nullptr;
    return dynamic_cast<Page*>(intro->navController()->topViewController());
  }

  // The approval page over the game, with the callbacks given.
  ZDUserRivezApprovalController* showApproval(const ZDDelegate& approved = {}, const ZDDelegate& denied = {}) {
    // The modal is given half a second to come in before the page is looked up. The result is null
    // when something else is on top, for example when the player has already approved and no
    // container opens.
    ZuraDuzav::presentUserRivezApprovalModal(approved, denied);
    advance(0.5);
    return introPage<ZDUserRivezApprovalController>();
  }

  // Approves, and lets the bootstrap page come in. A quick reply may already have pushed the next
  // page over it, so it is looked for anywhere in the intro stack.
  ZDDoBootstrapController* approveAndShowBootstrap(const ZDDelegate& approved = {}) {
    ZDUserRivezApprovalController* approval = showApproval(approved);
    if (approval == nullptr) return nullptr;
    // The click starts the whole chain: the choice is stored, the bootstrap page is pushed, and
    // its search may begin at once. Replies therefore have to be scripted before this helper is
    // called.
    approval->clickedUseRivez();
    advance(0.5);
    auto* intro = root() != nullptr ? dynamic_cast<ZDIntroNavigationBase*>(root()->contentController()) : nullptr;
    if (intro == nullptr || intro->navController() == nullptr) return nullptr;
    // Goes through the whole stack, not just its top, because the bootstrap page may already lie
    // under the page that followed it. Null means that no bootstrap page was pushed.
    for (const ns::Ref<ui::ViewController>& page : intro->navController()->viewControllers()) {
      if (auto* bootstrap = dynamic_cast<ZDDoBootstrapController*>(page.get())) return bootstrap;
    }
    return nullptr;
  }

  // Waits for the page to come on top, finishing its slide in.
  template <typename Page>
  Page* waitForIntroPage() {
    // The page is looked up a second time after the slide, so a page that was replaced during
    // those 0.6 seconds comes back as null rather than as a stale pointer.
    if (!waitFor([] { return introPage<Page>() != nullptr; })) return nullptr;
    advance(0.6);
    return introPage<Page>();
  }

  // Gives the first value sent under the name. A parameter that was not sent gives nullopt, which
  // differs from one sent empty; the tests rely on this to tell a login for a new account from one
  // that names a user.
  static std::optional<std::string> parameter(const standin::RecordedRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.parameters) {
      if (key == name) return value;
    }
    return std::nullopt;
  }
};

TEST_F(IntroFlow, TheContainerFramesThePagesAbovePhonePaddingAndHoldsTheLoadingViewUnderTheFrame) {
  ASSERT_NE(showApproval(), nullptr);
  ZDIntroNavigationController* intro = ZDIntroNavigationController::activeIntroNavigationController();
  ASSERT_NE(intro, nullptr);
  const ui::Rect dashboard = ZuraDuzav::getDashboardBounds();
  EXPECT_EQ(intro->bottomPadding(), 50) << "a phone in portrait";
  // The frame keeps the dashboard's full width and gives up 50 points at the bottom: a dashboard
  // 480 high would leave a frame 430 high.
  EXPECT_EQ(intro->contentFrameView()->frame(),
            ui::Rect::make(0, 0, dashboard.size.width, dashboard.size.height - 50));
  const ui::Rect container = intro->view().bounds();
  // The navigation view is inset by 6 points on each side, hence 12 less in width and height: a
  // container 320 wide gives a view 308 wide.
  EXPECT_EQ(intro->navController()->view().frame(),
            ui::Rect::make(6, 6, container.size.width - 12, container.size.height - 12));

  auto loading = ns::make<ui::View>();
  intro->displayLoadingView(loading);
  EXPECT_EQ(loading->frame(), intro->contentFrameView()->frame());
  const auto& layers = intro->view().subviews();
  // Gives a view's position among the subviews, where a lower position is drawn further back. A
  // view that is not there gets the size of the list, so a loading view that was not added fails
  // the comparison below.
  const auto at = [&](const ui::View* view) {
    return std::find_if(layers.begin(), layers.end(), [view](const ns::Ref<ui::View>& layer) { return layer.get() == view; }) -
           layers.begin();
  };
  EXPECT_LT(at(loading.get()), at(intro->contentFrameView()));

  // In fullscreen the padding drops to 0 and the frame takes the dashboard's whole height. The
  // loading view is already in place at this point, so the check after it shows that a change of
  // frame moves it too.
  intro->setFullscreenFrame(true, false);
  EXPECT_EQ(intro->bottomPadding(), 0);
  EXPECT_EQ(intro->contentFrameView()->frame().size.height, dashboard.size.height);
  EXPECT_EQ(loading->frame(), intro->contentFrameView()->frame()) << "the loading view follows the frame";
  intro->removeLoadingView();
  EXPECT_EQ(intro->loadingView(), nullptr);
}

TEST_F(IntroFlow, DecliningClosesTheFlowBeforeTheDeniedCallbackRunsAndAskingAgainMeanwhileDoesNothing) {
  // The outcome is handed the game's call list so that it can note, at the moment it is called,
  // whether the game had already heard of the closing. Checking the list after the click would not
  // show the order.
  auto denied = ns::make<Outcome>(&delegate_->calls);
  ZDUserRivezApprovalController* approval = showApproval({}, denied->delegate());
  ASSERT_NE(approval, nullptr);
  EXPECT_EQ(approval->appNameLabel()->text(), ZuraDuzav::applicationDisplayName() + " is ZuraDuzav Enabled!");
  capture("approval");
  // The second request carries empty delegates. If it replaced the container, the approval pointer
  // would differ and the denied callback below would not be counted.
  ZuraDuzav::presentUserRivezApprovalModal({}, {});
  EXPECT_EQ(introPage<ZDUserRivezApprovalController>(), approval) << "one container at a time";

  approval->clickedDontUseRivez();
  // The count is read straight after the click, with no time advanced: the callback runs within
  // the click itself.
  EXPECT_EQ(denied->count, 1);
  EXPECT_TRUE(denied->flowWasClosing) << "the flow closes before the game hears the answer";
  // The refusal is stored as the text "NO" under the approval key, and the tests that start
  // several flows remove that key to be asked again.
  EXPECT_EQ(ns::UserDefaults::standardUserDefaults().stringForKey(ZuraDuzav::kApprovalKey), "NO");
}

TEST_F(IntroFlow, AfterApprovalAskingAgainRunsTheApprovedCallbackAtOnceAndShowsNothing) {
  approve();
  auto approved = ns::make<Outcome>();
  // No time is advanced before the checks, so the callback has to run inside this call, and no
  // root may be put up for it even briefly.
  ZuraDuzav::presentUserRivezApprovalModal(approved->delegate(), {});
  EXPECT_EQ(approved->count, 1);
  EXPECT_EQ(root(), nullptr);
}

TEST_F(IntroFlow, OfflineTheBootstrapPageSaysSoAndAsksNothing) {
  ZDUserRivezApprovalController* approval = showApproval();
  ASSERT_NE(approval, nullptr);
  // The network goes away only after the approval page is up, so it is the bootstrap page, not the
  // approval, that meets the missing network.
  setReachable(false);
  approval->clickedUseRivez();
  advance(0.5);
  ZDDoBootstrapController* page = introPage<ZDDoBootstrapController>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->titleLabel()->text(), "Error");
  EXPECT_FALSE(page->messageLabel()->isHidden());
  EXPECT_EQ(page->messageLabel()->text(), ZDDoBootstrapController::kOfflineMessage);
  EXPECT_TRUE(page->activityIndicator()->isHidden());
  capture("bootstrap_offline");
  // Gives a request that was started by mistake time to reach the server before the empty list is
  // checked.
  pumpFor(0.2);
  EXPECT_TRUE(server_.requests().empty());
}

// The page names why it cannot go on: no server configured (it asks nothing), a configured server
// that does not answer the account search, or a server the watch finds out of reach (it asks nothing
// either): its name does not exist (it names --server-url), no name server answered (a network
// problem), no route to it while the device has one elsewhere (the server did not answer), no
// network at all. The watch's verdict is scripted: the address stays a loopback one, so that nothing
// could ever look a name up.
TEST_F(IntroFlow, TheBootstrapPageNamesWhyItCannotGoOn) {
  // A loopback port on which nothing listens: a connection is refused at once, so the case of a
  // server that does not answer needs no long wait.
  const std::string closed = "http://127.0.0.1:" + std::to_string(test_support::closedLoopbackPort()) + "/";
  const std::string noAnswer =
      "The ZuraDuzav server at " + closed +
      " did not answer. Please restart this application once it can be reached, or name "
      "another server with --server-url.";
  // The two cases without a scripted verdict have to come first. A scripted watch stays installed
  // once a later case has put it in, and would decide for any unscripted case that came after it.
  const struct {
    const char* name;
    std::string url;
    std::optional<plat::Unreachable> watched;  // the watch's verdict, when it is scripted
    std::string message;
  } cases[] = {
      {"no_server_configured", "https://api.zuraduzav.example/", std::nullopt,
       ZuraDuzav::kNoServerConfiguredText},
      {"server_unreachable", closed, std::nullopt, noAnswer},
      {"host_not_found", closed, plat::Unreachable::NoSuchName,
       "ZuraDuzav cannot find a server named 127.0.0.1. Check the server address given with --server-url, "
       "then "
       "restart this application."},
      {"name_server_silent", closed, plat::Unreachable::NameServerSilent,
       "ZuraDuzav could not look up the server named 127.0.0.1: no name server answered. This is a problem "
       "of "
       "the network, not of the address; please try again later."},
      {"no_route_to_server", closed, plat::Unreachable::NoAnswer, noAnswer},
      {"offline", closed, plat::Unreachable::Offline, ZDDoBootstrapController::kOfflineMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZDSettings::Instance()->setSetting(c.url, "server-url");
    if (c.watched) {
      // The flags of 0 report the server as not reachable, and the verdict set next says why. The
      // update afterwards makes the client take it in before the page opens, so the page finds the
      // answer ready.
      auto watch = std::make_unique<plat::ScriptedReachability>(std::vector<plat::Reachability::Flags>{0u});
      watch->setUnreachable(c.watched);
      ZDReachability::Initialize(std::move(watch));
      ZDReachability::Instance()->updateNetworkReachabilityNow();
    }
    ZDDoBootstrapController* page = approveAndShowBootstrap();
    ASSERT_NE(page, nullptr);
    // The message label is hidden while the page waits, so its appearing marks the end of the
    // attempt, whether the watch decided at once or a connection had to fail first.
    ASSERT_TRUE(waitFor([&] { return !page->messageLabel()->isHidden(); }));
    EXPECT_EQ(page->titleLabel()->text(), "Error");
    EXPECT_EQ(page->messageLabel()->text(), c.message);
    EXPECT_TRUE(page->activityIndicator()->isHidden());
    capture((std::string("bootstrap_") + c.name).c_str());
    page->_skip();
    advance(0.5);
    // The stored approval has to go before the next case. With it in place the approval request
    // would run its callback at once and show no page, and approveAndShowBootstrap would return
    // null.
    ns::UserDefaults::standardUserDefaults().removeObjectForKey(ZuraDuzav::kApprovalKey);
  }
  // Holds over all the cases together: the test server is not the configured one in any of them,
  // so a request here would mean that the client had fallen back to some other address.
  EXPECT_TRUE(server_.requests().empty());
}

// A first run in a network of its own (tests/support/NetworkNamespace.h), with the watch and the
// transfers as a player's build has them: the page names why the server cannot be reached, in the
// words a player reads, and the log says it once.
class FirstRunNetwork : public IntroFlow {
 protected:
  // Runs one complete failed first run against the URL: it checks the page's words, the single log
  // line, and that a later login attempt raises no notice. It leaves the approval unset, so a test
  // can call it several times in a row.
  void expectToldOnThePage(const std::string& url, const std::string& message) {
    SCOPED_TRACE(url);
    std::vector<std::string> failureLines;
    // The sink gathers only the lines that speak of a failed login and lives until the end of this
    // function. Each call therefore counts its own lines, and the later login attempt below is
    // still heard by it.
    const plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) {
      if (std::string(line).find("Login failed") != std::string::npos) failureLines.emplace_back(line);
    });
    // The address is set before the watch is made, so that the watch begins with the server under
    // test. Here the watch is the real one, in place of the scripted one the fixture uses.
    ZDSettings::Instance()->setSetting(url, "server-url");
    ZDReachability::Initialize();
    ZDDoBootstrapController* page = approveAndShowBootstrap();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return !page->messageLabel()->isHidden(); }));
    EXPECT_EQ(page->messageLabel()->text(), message);
    ASSERT_EQ(failureLines.size(), 1u) << testing::PrintToString(failureLines);
    EXPECT_NE(failureLines.front().find(message), std::string::npos) << failureLines.front();
    page->_skip();
    advance(0.5);
    // Earlier notices are cleared so that what is found below can only come from the new login
    // attempt. The page has already given the reason, and a notice would tell the player the same
    // thing twice.
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    ZuraDuzav::launchLoginFlowToDashboard();
    advance(4.0);
    EXPECT_TRUE(noticeTexts().empty()) << "the page told it: " << testing::PrintToString(noticeTexts());
    // Without this the next call in the same test would count as approved and would not get a
    // page.
    ns::UserDefaults::standardUserDefaults().removeObjectForKey(ZuraDuzav::kApprovalKey);
  }

  static std::string didNotAnswer(const std::string& url) {
    return "The ZuraDuzav server at " + url +
           " did not answer. Please restart this application once it can be reached, or name another server "
           "with --server-url.";
  }
};

TEST_F(FirstRunNetwork, WithNoNetworkAtAllThePageSaysTheDeviceIsOffline) {
  RUN_IN_NETWORK_NAMESPACE("loopback", "none");
  expectToldOnThePage("https://10.202.0.1/", ZDDoBootstrapController::kOfflineMessage);
  // With no network a name gives the same text as a bare address: the missing network has to be
  // noticed before the failed look-up of the name is blamed.
  expectToldOnThePage("https://kicks.zuraduzav.test/", ZDDoBootstrapController::kOfflineMessage);
}

// Online, the server out of reach: a router answers "host unreachable" or "network unreachable"
// (the watch finds a route, the search's connect fails), or the device has no route to it though it
// has one elsewhere (the watch finds none). Either way the server did not answer.
TEST_F(FirstRunNetwork, WhenARouterCannotReachTheServerThePageSaysItDidNotAnswer) {
  RUN_IN_NETWORK_NAMESPACE("routed", "none");
  // Three addresses for the ways a router or the device itself can find no route. They must all
  // end in the same words, although the failure comes once from the connection and once from the
  // watch.
  for (const char* url : {"https://10.202.0.1:8443/", "https://10.203.0.1/", "https://10.204.0.1/"})
    expectToldOnThePage(url, didNotAnswer(url));
}

TEST_F(FirstRunNetwork, WhenNoNameServerAnswersThePageSaysItIsANetworkProblem) {
  RUN_IN_NETWORK_NAMESPACE("routed", "silent");
  expectToldOnThePage(
      "https://kicks.zuraduzav.test/",
      "ZuraDuzav could not look up the server named kicks.zuraduzav.test: no name server answered. "
      "This is a problem of the network, not of the address; please try again later.");
}

// A name server's "no such name" is the address's fault, also on a LAN without a way out.
TEST_F(FirstRunNetwork, ANameThatDoesNotExistPointsAtTheServerSettingOnALanWithoutAWayOut) {
  RUN_IN_NETWORK_NAMESPACE("lan", "no-such-name");
  expectToldOnThePage(
      "https://kicks.zuraduzav.test/",
      "ZuraDuzav cannot find a server named kicks.zuraduzav.test. Check the server address given "
      "with --server-url, then restart this application.");
}

// A proxy the environment names that fails is named on the page, with the variable that names it: the
// server was never asked.
TEST_F(FirstRunNetwork, AProxyThatFailsIsNamedWithTheVariableThatNamesIt) {
  RUN_IN_NETWORK_NAMESPACE("routed", "no-such-name");
  const std::string switchedOff = "127.0.0.1:" + std::to_string(test_support::closedLoopbackPort());
  {
    // The variable is set only inside this block. It has to be gone before the next proxy is
    // named, or https_proxy would still be in force while the all_proxy case runs.
    const test_support::ScopedEnvironment proxy("https_proxy", ("http://" + switchedOff).c_str());
    expectToldOnThePage(
        "https://10.202.0.1/",
        "The proxy " + switchedOff +
            " that https_proxy names did not answer, so ZuraDuzav cannot reach its server. Check "
            "that proxy or https_proxy, then restart this application.");
  }
  // This value has no scheme in front and is still taken as a proxy. The network's name server
  // knows no such name, so the message speaks of a proxy that cannot be found, not of one that did
  // not answer.
  const test_support::ScopedEnvironment proxy("all_proxy", "proxy.kicks.test:8080");
  expectToldOnThePage(
      "https://10.202.0.1/",
      "ZuraDuzav cannot find the proxy proxy.kicks.test:8080 that all_proxy names, so it cannot "
      "reach its server. Check all_proxy (or unset it), then restart this application.");
}

// A failed search or login says on the page what happened and what puts it right, never a status
// number, and logs it once in the same words with the detail after them; the fixed "failed to
// initialize" text stays for a failure nothing names, and names a support address only when a player
// can write to it.
TEST_F(IntroFlow, AFailedSearchOrLoginNamesItsCauseOnThePageAndInOneLogLine) {
  const std::string server = "The ZuraDuzav server at " + server_.baseUrl();
  const std::string serverError = server +
                                  " could not log you in because of a problem on the server. You can play on; "
                                  "ZuraDuzav tries again the next time this application starts.";
  const std::string unreadable = server +
                                 " sent a reply this game cannot read. The fault is the server's, not this "
                                 "device's: you can play on, and ZuraDuzav tries again the next time this "
                                 "application starts.";
  // The reply is well-formed and holds an id, but neither a name nor access tokens. It shows that
  // a user with parts missing is refused as unreadable rather than logged in by half.
  const std::string noUser = "<?xml version=\"1.0\"?><resources><bootstrap><user><id>7</id></user></bootstrap></resources>";
  std::vector<std::string> failureLines;
  // One sink serves all the cases, so the lines are cleared at the start of each; otherwise the
  // check for exactly one line would fail from the second case on.
  const plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) {
    if (std::string(line).find("Login failed") != std::string::npos) failureLines.emplace_back(line);
  });
  const struct {
    const char* name;
    // Each row fails at one of two steps. With a status other than 200 the search itself fails and
    // the login fields go unused; with 200 the search finds account 7 and the login fails as the
    // row says. A status of 500 at either step gives the same words.
    int searchStatus;  // 200: the search finds one account and its login is answered as below
    bool loginDropped;
    int loginStatus;
    std::string loginBody;
    std::string message;
    const char* detail;  // in the log line
  } cases[] = {
      {"search_server_error", 500, false, 0, "", serverError, "status 500"},
      {"search_not_offered", 404, false, 0, "",
       server + " offers no login at that address, so trying again will not help. Check the server address "
                "given with --server-url, then restart this application.",
       "status 404"},
      {"login_dropped", 200, true, 200, "",
       server + " closed the connection before its answer was complete. Please restart this application to "
                "try again.",
       "NSURLErrorDomain -1005"},
      {"login_server_error", 200, false, 500, "", serverError, "status 500"},
      {"login_server_busy", 200, false, 503, "",
       server + " is busy. You can play on; ZuraDuzav tries again the next time this application starts.",
       "status 503"},
      {"login_timed_out", 200, false, 408, "",
       "The connection to the ZuraDuzav server at " + server_.baseUrl() +
           " timed out. Please restart this application to try again.",
       "status 408"},
      {"login_refused", 200, false, 401, "",
       server + " does not accept this game, so you are not logged in. You can play on without ZuraDuzav.",
       "status 401"},
      {"login_without_user", 200, false, 200, noUser, unreadable, "holds no whole user"},
      {"login_garbled", 200, false, 200, "\x01<<garbage>>", unreadable, "the reply is cut short or garbled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failureLines.clear();
    if (c.searchStatus != 200) {
      script("GET", kDeviceUsersPath, c.searchStatus, "");
    } else {
      // Exactly one account is found, so the page goes straight on to the login. With several it
      // would show the list and make no login to fail.
      script("GET", kDeviceUsersPath, 200, usersReply({"7"}));
      standin::ScriptedReply login;
      login.method = "POST";
      login.path = kBootstrapPath;
      login.status = c.loginStatus;
      login.headers = {{"Content-Type", "application/xml"}};
      login.body = c.loginBody;
      login.disconnect = c.loginDropped;
      // The reply is given whatever the request's signature, so the row's status decides the
      // outcome and not a signature check.
      login.requireSignature = false;
      server_.scriptReply(login);
    }
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    ZDDoBootstrapController* page = approveAndShowBootstrap();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return !page->messageLabel()->isHidden(); }));
    if (c.name == std::string("login_server_error")) capture("bootstrap_failed");
    if (c.name == std::string("login_garbled")) capture("bootstrap_unreadable");
    EXPECT_EQ(page->titleLabel()->text(), "Error");
    EXPECT_EQ(page->messageLabel()->text(), c.message);
    EXPECT_TRUE(page->activityIndicator()->isHidden());
    EXPECT_FALSE(page->activityIndicator()->isAnimating());
    EXPECT_EQ(introPage<ZDDoBootstrapController>(), page) << "the page stays";
    // Account 7 was found by the search but its login failed, so it must not be stored as the last
    // user. In the rows where the search fails, it cannot have been heard of at all.
    EXPECT_NE(ZuraDuzav::lastLoggedInUserId(), "7") << "no account is made of a failed login";
    ASSERT_EQ(failureLines.size(), 1u) << testing::PrintToString(failureLines);
    const size_t words = failureLines.front().find(c.message);
    ASSERT_NE(words, std::string::npos) << failureLines.front();
    // The search for the detail starts where the player's words start, so a detail that stood only
    // before them would fail. For a server error the line has to hold the message first and then
    // "status 500".
    EXPECT_NE(failureLines.front().find(c.detail, words), std::string::npos) << failureLines.front();
    // A notice would have had time to appear by now. The page is still open, so it alone should
    // have told the cause.
    advance(4.0);
    for (const std::string& text : noticeTexts()) EXPECT_NE(text, c.message) << "the page tells it";

    auto complete = ns::make<Outcome>(&delegate_->calls);
    // The delegate is set only now, when the failure is already on the page. Leaving a failed page
    // therefore still completes the flow, and it does so after the modal has begun to close.
    page->setCompleteDelegate(complete->delegate());
    page->_skip();
    EXPECT_EQ(complete->count, 1);
    EXPECT_TRUE(complete->flowWasClosing);
    // Drops the closing that this case recorded. Otherwise the next case's outcome would find the
    // old entry and report a closing that had not begun.
    delegate_->calls.clear();
    advance(0.5);
    // A request that needs the login, once the page is left, finds the cause told: no notice repeats
    // it or says "Unable to login".
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    ZuraDuzav::launchLoginFlowToDashboard();
    advance(4.0);
    EXPECT_TRUE(noticeTexts().empty()) << testing::PrintToString(noticeTexts());
    ns::UserDefaults::standardUserDefaults().removeObjectForKey(ZuraDuzav::kApprovalKey);
  }
}

// A first run over HTTPS: a certificate out of its dates names them before the clock, and a server
// that sends the account search on, to a URL that is not https or to another server's page, says so
// and where.
class FirstRunHttps : public IntroFlow {
 protected:
  FirstRunHttps() : IntroFlow(standin::StandinServer::Transport::Https) {}

  // Approves and returns the page's text once the search has failed.
  std::string toldOnThePage() {
    // Returns text rather than asserting, since gtest's fatal assertions cannot be used in a
    // function that returns a value. "<no page>" then shows up in the caller's comparison. The
    // text is copied before the page is left, because the page may go away with the flow.
    ZDDoBootstrapController* page = approveAndShowBootstrap();
    if (page == nullptr || !waitFor([&] { return !page->messageLabel()->isHidden(); })) return "<no page>";
    const std::string text = page->messageLabel()->text();
    page->_skip();
    advance(0.5);
    ns::UserDefaults::standardUserDefaults().removeObjectForKey(ZuraDuzav::kApprovalKey);
    return text;
  }
};

TEST_F(FirstRunHttps, ACertificateOutOfItsDatesNamesThemBeforeTheClock) {
  for (const auto validity :
       {standin::TestCertificates::Validity::Expired, standin::TestCertificates::Validity::NotYetValid}) {
    const standin::StandinServer outOfDates(standin::StandinServer::Transport::Https,
                                            standin::TestCertificates::kLoopbackNames, 0, validity);
    // The server's own authority is trusted here, so that the dates are the only thing left to
    // refuse the certificate for. Otherwise an untrusted issuer could be reported instead.
    ns::URLConnection::setTrustedCertificatesFile(outOfDates.caFile());
    ZDSettings::Instance()->setSetting(outOfDates.baseUrl(), "server-url");
    EXPECT_EQ(
        toldOnThePage(),
        "The ZuraDuzav server at " + outOfDates.baseUrl() + " has a certificate that " +
            (validity == standin::TestCertificates::Validity::Expired ? "has expired" : "is not yet valid") +
            ". Check your date & time settings, then restart this application.");
  }
}

TEST_F(FirstRunHttps, ASearchSentOnToPlainHttpOrToAnotherServersPageSaysWhere) {
  const standin::StandinServer plain(standin::StandinServer::Transport::Http);
  // This server really listens. That makes the empty request list at the end meaningful: the plain
  // address was not asked, rather than asked in vain.
  const std::string portal = "http://127.0.0.1:" + std::to_string(plain.port());
  // The same stand-in under another name is another server.
  const std::string elsewhere = "https://localhost:" + std::to_string(server_.port());
  const std::string server = "The ZuraDuzav server at " + server_.baseUrl();
  const struct {
    const char* name;
    std::string location;
    std::string told;
  } cases[] = {
      {"plain_http", portal + "/sign-in",
       server + " sent the login on to " + portal +
           ", which is not HTTPS, so this game does not follow it. If your network asks you to sign in to it "
           "first, do that; otherwise check --server-url. Then restart this application."},
      {"another_server", elsewhere + "/sign-in",
       server + " sent the login on to " + elsewhere +
           ", which answered with a page that is not ZuraDuzav's. If your network asks you to sign in to it "
           "first, do that; otherwise check --server-url. Then restart this application."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The search is answered with a redirect, and the place it leads to decides the case: a plain
    // address must be refused before any connection, while an https one is followed and its answer
    // is then looked at.
    server_.scriptReply(standin::unsignedGetReply(kDeviceUsersPath, 302, {{"Location", c.location}}, ""));
    // Only the https case can reach this page, since the plain address belongs to the other
    // server. It answers 200 with HTML, so the message has to come from the content not being the
    // service's, not from a failing status.
    server_.scriptReply(standin::unsignedGetReply("/sign-in", 200, {{"Content-Type", "text/html"}},
                                                  "<html><body>Sign in to the network</body></html>"));
    EXPECT_EQ(toldOnThePage(), c.told);
  }
  EXPECT_TRUE(plain.requests().empty()) << "the plain address is never asked";
}

TEST_F(IntroFlow, TheFailedToInitializeTextNamesASupportAddressOnlyWhenItIsReal) {
  const std::string initialize =
      "ZuraDuzav failed to initialize. Restarting this application while connected to the internet, or "
      "reinstalling it, may fix this error.";
  // The first address is under "example", a domain reserved for documentation, and the second has
  // no host. In both cases the closing sentence is dropped whole rather than shown with an address
  // that no one reads.
  const struct {
    const char* address;
    std::string message;
  } cases[] = {
      {"help@kicks.example", initialize},
      {"help@", initialize},
      {"help@kicks.org", initialize + " If it does not, please contact help@kicks.org."},
  };
  for (const auto& c : cases) {
    ZDSettings::Instance()->setSetting(c.address, "support-email");
    EXPECT_EQ(ZDDoBootstrapController::failureMessage(ZDLoginFailure::Other), c.message) << c.address;
  }
}

// The player who leaves the wait is told why the login failed by a notice, once, naming the cause.
TEST_F(IntroFlow, AFailureAfterLeavingTheWaitIsToldByANoticeThatNamesItsCause) {
  const struct {
    const char* name;
    bool searchFails;  // else the login fails
    int status;
    const char* words;
  } cases[] = {
      {"search", true, 500, "server failed"},
      {"login", false, 401, "refused this game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standin::ScriptedReply slow;
    slow.path = c.searchFails ? kDeviceUsersPath : kBootstrapPath;
    slow.method = c.searchFails ? "GET" : "POST";
    slow.status = c.status;
    slow.requireSignature = false;
    // The half-second delay leaves time to press skip before the failure comes. Without it the
    // page itself could tell the cause, and no notice would be due.
    slow.delaySeconds = 0.5;
    // With no account found the flow goes on to make a new one, and that login meets the slow
    // refusal. When the search is the step to fail, this reply must not be there to answer in its
    // place.
    if (!c.searchFails) script("GET", kDeviceUsersPath, 200, usersReply({}));
    server_.scriptReply(slow);
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    ZDDoBootstrapController* page = approveAndShowBootstrap();
    ASSERT_NE(page, nullptr);
    if (!c.searchFails) {
      // Makes sure that the search is over and the login has started before the player leaves, so
      // that the second row tests a failure of the login and not of the search.
      ASSERT_TRUE(waitFor([] { return ZuraDuzav::isBootstrapInFlight(); }));
    }
    page->_skip();
    advance(0.5);
    ASSERT_TRUE(waitFor([&] { return !noticeTexts().empty(); }));
    pumpFor(0.3);
    advance(4.0);
    // The status notice of a failed login may come first; the cause is told once.
    const std::vector<std::string> notices = noticeTexts();
    EXPECT_EQ(std::count_if(notices.begin(), notices.end(),
                            [&](const std::string& text) { return text.find(c.words) != std::string::npos; }),
              1)
        << testing::PrintToString(notices);
    // The general text must not appear next to the named cause, in any of the notices.
    for (const std::string& text : notices) EXPECT_EQ(text.find("Unable to login"), std::string::npos) << text;
    ns::UserDefaults::standardUserDefaults().removeObjectForKey(ZuraDuzav::kApprovalKey);
  }
}

// While the search and the login are on their way the page says so and its spinner turns. Leaving
// it lets the login end unseen: the account is kept, and no page comes over the game.
TEST_F(IntroFlow, TheWaitSaysItIsLoggingInAndLeavingItKeepsTheLoginButOpensNothingLater) {
  script("GET", kDeviceUsersPath, 200, usersReply({}));
  standin::ScriptedReply slow;
  slow.method = "POST";
  slow.path = kBootstrapPath;
  slow.headers = {{"Content-Type", "application/xml"}};
  slow.body = newAccountBootstrapReply();
  // The login is held for a second, long enough to look at the waiting page, see the spinner move
  // and leave while the request is still open.
  slow.delaySeconds = 1.0;
  server_.scriptReply(slow);
  ZDDoBootstrapController* page = approveAndShowBootstrap();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitFor([] { return ZuraDuzav::isBootstrapInFlight(); }));
  EXPECT_EQ(page->titleLabel()->text(), "Logging In");
  EXPECT_TRUE(page->messageLabel()->isHidden());
  ASSERT_FALSE(page->activityIndicator()->isHidden());
  EXPECT_TRUE(page->activityIndicator()->isAnimating());
  const int phase = page->activityIndicator()->phase();
  advance(0.25);
  // The phase was read before a quarter of a second was advanced. A spinner that claimed to be
  // animating but stood still would fail here, though isAnimating would be true.
  EXPECT_NE(page->activityIndicator()->phase(), phase) << "the spinner turns";
  capture("bootstrap_waiting");

  auto complete = ns::make<Outcome>(&delegate_->calls);
  page->setCompleteDelegate(complete->delegate());
  // Leaving completes the flow once and stops the spinner at once, while the login is still under
  // way; the checks after it wait for that login to end by itself.
  page->_skip();
  EXPECT_EQ(complete->count, 1);
  EXPECT_FALSE(page->activityIndicator()->isAnimating());
  advance(0.5);
  ASSERT_TRUE(waitFor([] { return !ZuraDuzav::isBootstrapInFlight(); }));
  advance(1.0);
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserId(), "55") << "the login ended and is kept";
  EXPECT_TRUE(root() == nullptr || root()->contentController() == nullptr) << "no page over the game";
  // Any page type would match here, so this shows that the ended login opened neither the
  // new-account page nor the linking page.
  EXPECT_EQ(introPage<ui::ViewController>(), nullptr);
}

// Leaving the wait while the device's accounts are still looked up lets the look-up and the login go
// on unseen: the account found is logged in (or a new one made), no page comes over the game and
// nothing is told, for nothing failed.
TEST_F(IntroFlow, LeavingWhileTheAccountsAreLookedUpLetsTheLoginGoOnUnseen) {
  const struct {
    const char* name;
    std::vector<std::string> found;
    std::optional<std::string> sentUserId;
    const char* loggedIn;
  } cases[] = {
      {"one_account", {"55"}, "55", "55"},
      {"no_account", {}, std::nullopt, "55"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case logged an account in. Clearing the user and the logged-in mark makes each
    // case start from nothing, and clearing the requests lets front() below mean this case's
    // login.
    ZuraDuzav::setLocalUser(ZDUser::invalidUser());
    ZuraDuzav::setSuccessfullyBootstrapped(false);
    server_.clearRequests();
    // Held long enough that the player leaves before it comes.
    standin::ScriptedReply slowSearch;
    slowSearch.path = kDeviceUsersPath;
    slowSearch.headers = {{"Content-Type", "application/xml"}};
    slowSearch.body = usersReply(c.found);
    slowSearch.delaySeconds = 2.0;
    server_.scriptReply(slowSearch);
    // Both cases log in as 55, since the same reply serves them. What tells them apart is the
    // request: it carries "55" when the look-up found that account and no user_id when a new one
    // is to be made.
    script("POST", kBootstrapPath, 200, newAccountBootstrapReply());
    ZDDoBootstrapController* page = approveAndShowBootstrap();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->titleLabel()->text(), "Logging In");
    // Shows that the player leaves during the look-up, before a login has been sent; the test
    // above covers leaving during the login.
    ASSERT_FALSE(ZuraDuzav::isBootstrapInFlight()) << "still looking the accounts up";
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    page->_skip();
    // As the game asks, once the flow has closed, whether the player shares: a request that needs the
    // login, while the look-up is still on its way.
    ZDUsersCredentialService::getIndexOnSuccess(ZDDelegate(), ZDDelegate(), true);
    advance(0.5);
    ASSERT_TRUE(waitFor([&] { return !requestsEndingWith(kBootstrapPath).empty(); })) << "the login goes on";
    ASSERT_TRUE(waitFor([] { return !ZuraDuzav::isBootstrapInFlight(); }));
    advance(4.0);
    // The first login sent is the one examined. If the request made just after the skip had
    // started a login early, without waiting for the look-up, it would stand here without the
    // account's id.
    EXPECT_EQ(requestsEndingWith(kBootstrapPath).front().parameter("user_id"), c.sentUserId);
    EXPECT_EQ(ZuraDuzav::lastLoggedInUserId(), c.loggedIn);
    EXPECT_TRUE(ZuraDuzav::isSuccessfullyBootstrapped());
    EXPECT_TRUE(root() == nullptr || root()->contentController() == nullptr) << "no page over the game";
    for (const std::string& text : noticeTexts()) {
      EXPECT_EQ(text.find("Unable to login"), std::string::npos) << text;
      EXPECT_EQ(text.find("OFFLINE"), std::string::npos) << text;
    }
    ns::UserDefaults::standardUserDefaults().removeObjectForKey(ZuraDuzav::kApprovalKey);
  }
}

// A busy server that asks the look-up to be made again later is told with that wait on the page, and
// the look-up and the flow go on once it has passed.
TEST_F(IntroFlow, ABusyServersWaitIsToldOnThePageAndTheFlowGoesOnOnceItHasPassed) {
  // Two replies are queued for the same path and used in order: the first look-up gets the 503
  // with its wait of 20 seconds, the second gets the account.
  standin::ScriptedReply busy;
  busy.path = kDeviceUsersPath;
  busy.status = 503;
  busy.headers = {{"Retry-After", "20"}};
  busy.requireSignature = false;
  server_.scriptReply(busy);
  script("GET", kDeviceUsersPath, 200, usersReply({"7"}));
  ZDDoBootstrapController* page = approveAndShowBootstrap();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitFor([&] { return !page->messageLabel()->isHidden(); }));
  EXPECT_EQ(page->messageLabel()->text(),
            "The ZuraDuzav server at " + server_.baseUrl() +
                " is busy. ZuraDuzav tries again in 20 seconds; you can play on "
                "meanwhile.");
  capture("bootstrap_busy");
  // After 19 seconds there must still be one look-up. Another 1.1 seconds brings the total to
  // 20.1, just past the wait, and the page returns to its logging-in state.
  advance(19.0);
  pumpFor(0.1);
  EXPECT_EQ(requestsEndingWith(kDeviceUsersPath).size(), 1u) << "not before the wait is over";
  advance(1.1);
  EXPECT_EQ(page->titleLabel()->text(), "Logging In");
  EXPECT_TRUE(page->messageLabel()->isHidden());
  ASSERT_NE(waitForIntroPage<ZDExistingAccountController>(), nullptr) << "the one account, logged in";
  EXPECT_EQ(requestsEndingWith(kDeviceUsersPath).size(), 2u);
  EXPECT_EQ(requestsEndingWith(kBootstrapPath).front().parameter("user_id"), std::optional<std::string>("7"));
}

// A look-up of the server's name that answers (127.0.0.1) only once released.
class HeldServerLookUp {
 public:
  // Releases a look-up that is still waiting when the test ends early, so that the watch's thread
  // is not left blocked on it.
  ~HeldServerLookUp() { release(); }
  void release() {
    {
      // The flag changes under the lock that the waiting side holds while it tests the flag, so
      // the release cannot slip in between that test and the wait. Waking the waiter after the
      // lock is dropped lets it go on at once.
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    answered_.notify_all();
  }
  // Makes the client's watch look the server up here.
  void install() {
    ZDReachability::Initialize(
        std::make_unique<plat::HostReachability>("kicks.zuraduzav.test", [this](const std::string&) {
          std::unique_lock lock(mutex_);
          // The condition is tested first, so a look-up that starts after the release answers at
          // once. The bound of 60 seconds keeps a test that forgets to release from hanging; the
          // address is returned then as well.
          answered_.wait_for(lock, std::chrono::seconds(60), [this] { return released_; });
          return plat::NameLookup{{"127.0.0.1"}, plat::NameLookupFailure::None};
        }));
  }

 private:
  std::mutex mutex_;
  std::condition_variable answered_;
  bool released_ = false;
};

// The watch looks the server's name up on a thread of its own: until its first answer the server is
// not known to be unreachable, so the page waits, saying it is logging in, and asks nothing; the
// answer decides, and a reachable server is searched for the device's accounts. A player who leaves
// the wait before the answer still has the search and the login made, unseen.
TEST_F(IntroFlow, TheBootstrapPageWaitsForTheFirstAnswerOfTheServersLookUp) {
  // One look-up for each round, as a released one stays released and would not hold back the
  // second round. Both are declared outside the loop, so the first is still there if its watch
  // calls it late.
  HeldServerLookUp lookUps[2];
  for (const bool leaves : {true, false}) {
    SCOPED_TRACE(leaves ? "the player leaves the wait" : "the player waits");
    HeldServerLookUp& lookUp = lookUps[leaves ? 0 : 1];
    ZuraDuzav::setLocalUser(ZDUser::invalidUser());
    ZuraDuzav::setSuccessfullyBootstrapped(false);
    server_.clearRequests();
    script("GET", kDeviceUsersPath, 200, usersReply({"7"}));
    lookUp.install();
    ZDDoBootstrapController* page = approveAndShowBootstrap();
    ASSERT_NE(page, nullptr);
    // Even after a second without an answer the page must not turn to an error or send a request:
    // not yet knowing is not the same as being out of reach.
    advance(1.0);
    EXPECT_EQ(page->titleLabel()->text(), "Logging In");
    EXPECT_TRUE(page->messageLabel()->isHidden()) << page->messageLabel()->text();
    EXPECT_TRUE(page->activityIndicator()->isAnimating());
    EXPECT_TRUE(server_.requests().empty());
    if (leaves) {
      page->_skip();
      advance(1.0);  // the flow has closed, and the page has left its stack
      // The page may be gone with its stack, so the pointer is cleared. What follows must work
      // without the page, which is the point of this round.
      page = nullptr;
    }
    // Only now does the server's name resolve. In both rounds the search and the login have to
    // follow from this answer alone, with no further action by the test.
    lookUp.release();
    if (leaves) {
      ASSERT_TRUE(waitFor([&] { return !requestsTo(kBootstrapPath).empty(); })) << "the login goes on";
      ASSERT_TRUE(waitFor([] { return !ZuraDuzav::isBootstrapInFlight(); }));
      advance(0.5);
      EXPECT_EQ(ZuraDuzav::lastLoggedInUserId(), "7");
      EXPECT_TRUE(root() == nullptr || root()->contentController() == nullptr) << "no page over the game";
      ns::UserDefaults::standardUserDefaults().removeObjectForKey(ZuraDuzav::kApprovalKey);
    } else {
      ASSERT_NE(waitForIntroPage<ZDExistingAccountController>(), nullptr);
    }
    // One login in each round, for the account that the search found. A second would mean that the
    // page and the unseen flow had each made their own.
    ASSERT_EQ(requestsTo(kBootstrapPath).size(), 1u);
    EXPECT_EQ(parameter(requestsTo(kBootstrapPath).front(), "user_id"), "7");
  }
}

TEST_F(IntroFlow, OneDeviceAccountIsLoggedInAndConfirmedWithItsNameAndScore) {
  script("GET", kDeviceUsersPath, 200, usersReply({"7"}));
  ASSERT_NE(approveAndShowBootstrap(), nullptr);
  ZDExistingAccountController* page = waitForIntroPage<ZDExistingAccountController>();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(requestsTo(kBootstrapPath).size(), 1u);
  EXPECT_EQ(parameter(requestsTo(kBootstrapPath).front(), "user_id"), "7");
  // The same controller serves one account and several. The absence of the list widget is what
  // marks the single-account form.
  EXPECT_EQ(page->selectUserWidget(), nullptr) << "the single-account page";
  EXPECT_EQ(page->appNameLabel()->text(), "Now Playing " + ZuraDuzav::applicationDisplayName());
  // The look-up's reply called this account "Player 7". The page shows "Kicker 7", the name that
  // came with the login.
  EXPECT_EQ(page->usernameLabel()->text(), "Kicker 7");
  EXPECT_EQ(page->scoreLabel()->text(), "0");
  EXPECT_TRUE(page->navigationItem().hidesBackButton());
  capture("existing_account");
}

TEST_F(IntroFlow, SeveralDeviceAccountsAreListedWithoutALoginAndAFailedChoiceEndsInTheDeadEndPage) {
  script("GET", kDeviceUsersPath, 200, usersReply({"7", "8", "9"}));
  ASSERT_NE(approveAndShowBootstrap(), nullptr);
  ZDExistingAccountController* list = waitForIntroPage<ZDExistingAccountController>();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->selectUserWidget(), nullptr) << "the list page";
  EXPECT_TRUE(list->selectUserWidget()->hideHeader());
  capture("existing_account_multiple");
  // Gives an unwanted login time to arrive, so that the empty list below proves that the page
  // waits for a choice.
  pumpFor(0.1);
  EXPECT_TRUE(requestsTo(kBootstrapPath).empty()) << "no login before a choice";

  // The failing reply is queued only once the list is up, so it can only be the answer to the
  // chosen account's login.
  script("POST", kBootstrapPath, 500, "");
  auto chosen = ns::make<ZDUser>();
  chosen->setResourceId("8");
  // The widget's callback is called directly with a user that holds nothing but an id. That is
  // enough for the login, whose request is checked for "8" at the end.
  list->selectUserWidget(*list->selectUserWidget(), *chosen);
  ZDDeadEndErrorController* deadEnd = waitForIntroPage<ZDDeadEndErrorController>();
  ASSERT_NE(deadEnd, nullptr);
  // The server failed, the device is not offline: the page says what happened, and no notice repeats it.
  EXPECT_EQ(deadEnd->message(), "The ZuraDuzav server at " + server_.baseUrl() +
                                    " could not log you in because of a problem on the server. You can play on; "
                                    "ZuraDuzav tries again the next time this application starts.");
  advance(4.0);
  for (const std::string& text : noticeTexts()) EXPECT_EQ(text.find("server failed"), std::string::npos) << text;
  // The offline wording is asked of the function directly, because the failure played out above is
  // the server's and leads to other words on the dead-end page.
  EXPECT_EQ(ZDExistingAccountController::loginFailedMessage(ZDLoginFailure::Offline),
            "ZuraDuzav was unable to log you in at this time.  Some features will be unavailable until the next "
            "time you are online.");
  ASSERT_EQ(requestsTo(kBootstrapPath).size(), 1u);
  EXPECT_EQ(parameter(requestsTo(kBootstrapPath).front(), "user_id"), "8");
}

TEST_F(IntroFlow, NoDeviceAccountCreatesOneAndItsNameIsKeptOrChangedBeforeTheFlowGoesOn) {
  script("GET", kDeviceUsersPath, 200, usersReply({}));
  script("POST", kBootstrapPath, 200, newAccountBootstrapReply());
  auto complete = ns::make<Outcome>();
  ASSERT_NE(approveAndShowBootstrap(complete->delegate()), nullptr);
  ZDNewAccountController* page = waitForIntroPage<ZDNewAccountController>();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(requestsTo(kBootstrapPath).size(), 1u);
  // A login without a user_id asks the service to make an account. An id here would log in an
  // existing one.
  EXPECT_FALSE(parameter(requestsTo(kBootstrapPath).front(), "user_id")) << "a new account, not a user's";
  EXPECT_EQ(page->title(), "Creating New Account");
  EXPECT_EQ(page->nameEntryField()->text(), "Kicker 55");
  EXPECT_EQ(page->nameEntryField()->placeholder(), "Kicker 55");
  capture("new_account");

  // Refused first: the form's alert, and the buttons come back.
  script("POST", kUpdateNamePath, 422,
         "<?xml version=\"1.0\"?><errors><error><field>name</field><reason>is taken</reason></error></errors>");
  page->nameEntryField()->setText("Curler");
  page->onSubmitForm(page->acceptNameButton());
  // While the request is on its way the button is disabled and a loading view is up, so the name
  // cannot be sent twice. Both are undone when the answer comes, whether it is good or bad.
  EXPECT_FALSE(page->acceptNameButton()->isEnabled());
  ASSERT_NE(page->nameLoadingView(), nullptr);
  capture("new_account_submitting");
  ASSERT_TRUE(waitFor([] { return !ui::AlertView::visibleAlerts().empty(); }));
  EXPECT_TRUE(page->acceptNameButton()->isEnabled());
  EXPECT_EQ(page->nameLoadingView(), nullptr);
  // The alert is closed before the second try, so that it does not lie over the page for the rest
  // of the test.
  ui::AlertView::visibleAlerts().back()->dismissWithClickedButtonIndex(0, false);

  script("POST", kUpdateNamePath, 200, "<?xml version=\"1.0\"?><resources/>");
  page->onSubmitForm(page->acceptNameButton());
  ASSERT_TRUE(waitFor([] { return introPage<ZDLinkSocialNetworksController>() != nullptr; }));
  const std::vector<standin::RecordedRequest> sent = requestsTo(kUpdateNamePath);
  // Two requests in all: the refused one and the accepted one. The last is the one examined for
  // its signature and its parameters.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent.back().method, "POST");
  EXPECT_EQ(sent.back().signatureOutcome, "ok");
  EXPECT_EQ(parameter(sent.back(), "user[name]"), "Curler");
  EXPECT_EQ(parameter(sent.back(), "id"), "me");
  // The new name is stored on the device as well, so what the player sees later agrees with what
  // the server accepted.
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserName(), "Curler");

  // The flow ends with the linking page's "Skip"; the callback runs once, not again as it closes.
  ZDLinkSocialNetworksController* link = waitForIntroPage<ZDLinkSocialNetworksController>();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(complete->count, 0);
  link->onSkip();
  EXPECT_EQ(complete->count, 1);
  advance(0.6);
  EXPECT_EQ(root(), nullptr);
  // Skip already ran the callback. The closing that follows must not run it again, so the count
  // stays at 1 after the modal has gone.
  EXPECT_EQ(complete->count, 1);
}

TEST_F(IntroFlow, ANameLeftAsGivenOrEmptySendsNothing) {
  // Both inputs mean that the player keeps the given name. An unchanged name has nothing to send,
  // and an empty one is replaced in the field by "Kicker 55" rather than sent as a blank name.
  for (const char* typed : {"Kicker 55", ""}) {
    SCOPED_TRACE(typed);
    script("GET", kDeviceUsersPath, 200, usersReply({}));
    script("POST", kBootstrapPath, 200, newAccountBootstrapReply());
    ASSERT_NE(approveAndShowBootstrap(), nullptr);
    ZDNewAccountController* page = waitForIntroPage<ZDNewAccountController>();
    ASSERT_NE(page, nullptr);
    page->nameEntryField()->setText(typed);
    page->onSubmitForm(page->acceptNameButton());
    EXPECT_NE(waitForIntroPage<ZDLinkSocialNetworksController>(), nullptr) << "the flow goes on";
    EXPECT_EQ(page->nameEntryField()->text(), "Kicker 55");
    pumpFor(0.1);
    // The request list is not cleared between the rounds, so after the second one this covers
    // both.
    EXPECT_TRUE(requestsTo(kUpdateNamePath).empty());
    // The linking page is still up, so the flow is closed by hand, and the approval is removed
    // below; only then can the next round start from the approval page.
    ZuraDuzav::dismissRootControllerOrItsModal();
    advance(0.6);
    ns::UserDefaults::standardUserDefaults().removeObjectForKey(ZuraDuzav::kApprovalKey);
  }
}

TEST_F(IntroFlow, OnALargeScreenTheNewAccountDropsItsFrameAndInPortraitLetsTheKeyboardBe) {
  struct Case {
    const char* name;
    bool large;
    int orientation;
    bool keyboardHeard;
  };
  // The frame decoration depends on the size alone, while the keyboard is ignored only when the
  // screen is large and in portrait. The landscape row is there to keep the two rules apart:
  // large, without the decoration, and still listening to the keyboard.
  for (const Case& c : {Case{"phone in portrait", false, 1, true}, Case{"large screen in landscape", true, 3, true},
                        Case{"large screen in portrait", true, 1, false}}) {
    SCOPED_TRACE(c.name);
    // Size and orientation are set before the flow opens, since the page is laid out for the
    // screen it finds when it is made.
    ui::Screen::mainScreen().configure(c.large ? ui::Size{768, 1024} : ui::Size{320, 480}, 1.0, 20.0);
    ZuraDuzav::setDashboardOrientation(c.orientation);
    script("GET", kDeviceUsersPath, 200, usersReply({}));
    script("POST", kBootstrapPath, 200, newAccountBootstrapReply());
    ASSERT_NE(approveAndShowBootstrap(), nullptr);
    ZDNewAccountController* page = waitForIntroPage<ZDNewAccountController>();
    ASSERT_NE(page, nullptr);
    ui::View* decoration = page->view().viewWithTag(ZDNewAccountController::kFrameDecorationTag);
    ASSERT_NE(decoration, nullptr);
    EXPECT_EQ(decoration->isHidden(), c.large) << "the tablet layout has no frame decoration";

    // The notification is posted by hand with no keyboard on screen, so this tests only whether
    // the page listens. The hide notice must leave the state false even where the show was
    // ignored.
    ns::NotificationCenter::defaultCenter().postNotification(ui::Keyboard::kDidShowNotification, nullptr, {});
    EXPECT_EQ(page->isKeyboardShown(), c.keyboardHeard);
    ns::NotificationCenter::defaultCenter().postNotification(ui::Keyboard::kDidHideNotification, nullptr, {});
    EXPECT_FALSE(page->isKeyboardShown());

    ZuraDuzav::dismissRootControllerOrItsModal();
    advance(0.6);
    ns::UserDefaults::standardUserDefaults().removeObjectForKey(ZuraDuzav::kApprovalKey);
  }
}

}  // namespace

namespace {

// The approval page in its web form, over the stand-in's web page.
// An existing account's login whose reply says which networks are linked and whether the player
// shares location and online status.
std::string linkingBootstrapReply(bool twitter, bool facebook, bool location, bool presence) {
  // Turns each option into the word that the reply carries for it. All four are written out, so a
  // false one is stated in the reply and not merely left out.
  auto flag = [](bool on) { return on ? "true" : "false"; };
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources><bootstrap>"
                     "<user><id>42</id><name>Kicker 42</name></user>"
                     "<logged_in_user_has_twitter_credential>") +
         flag(twitter) + "</logged_in_user_has_twitter_credential><logged_in_user_has_fbconnect_credential>" +
         flag(facebook) + "</logged_in_user_has_fbconnect_credential><initialize_presence_service>" + flag(presence) +
         "</initialize_presence_service><logged_in_user_has_share_location_enabled>" + flag(location) +
         "</logged_in_user_has_share_location_enabled><access_token>bootstrap-access-token</access_token>"
         "<access_token_secret>bootstrap-access-secret</access_token_secret></bootstrap></resources>";
}

// Fixture for the linking page at the end of the flow. It starts the two services that the page
// depends on, answers its settings requests, and gets to the page by a real login whose reply
// stores the options under test.
class LinkSocialNetworks : public IntroFlow {
 protected:
  explicit LinkSocialNetworks(standin::StandinServer::Transport transport = standin::StandinServer::Transport::Http)
      : IntroFlow(transport) {}

  void SetUp() override {
    IntroFlow::SetUp();
    ZDUserSettingService::initializeService();
    ZDUsersCredentialService::initializeService();
    standin::ScriptedReply settings;
    settings.method = "POST";
    settings.path = kSettingsPath;
    settings.body = "<?xml version=\"1.0\"?><resources/>";
    // The reply repeats because the number of settings sent differs from case to case. A single
    // reply would be used up by the first case that sends one.
    settings.repeat = true;
    server_.scriptReply(settings);
  }
  void TearDown() override {
    // The services are stopped in the reverse of their starting order, and before the base tears
    // down the session they work on.
    ZDUsersCredentialService::shutdownService();
    ZDUserSettingService::shutdownService();
    IntroFlow::TearDown();
  }

  // Logs in as the first run does (the reply stores the options) and waits for the linking page
  // the facade opens by itself.
  ZDLinkSocialNetworksController* logInToTheLinkingPage(bool twitter, bool facebook, bool location, bool presence) {
    // The page opens once in a run, and not again when the player is done with it. Both marks are
    // reset here so that every call of this helper gets the page.
    ZDLinkSocialNetworksController::invalidateSessionSeenLinkSocialNetworksScreen();
    ZuraDuzav::setDoneWithGetTheMost(false);
    script("POST", kBootstrapPath, 200, linkingBootstrapReply(twitter, facebook, location, presence));
    approve();
    ZuraDuzav::doBootstrap(ZDDelegate());
    return waitForIntroPage<ZDLinkSocialNetworksController>();
  }

  // The settings sent, each as "<key>=<value>".
  std::vector<std::string> settingsSent() const {
    std::vector<std::string> sent;
    for (const standin::RecordedRequest& request : requestsTo(kSettingsPath)) {
      // A missing parameter shows as "?", so a malformed request appears in the comparison instead
      // of being passed over. The order is the order in which the server got the requests.
      sent.push_back(parameter(request, "user_setting[key]").value_or("?") + "=" +
                     parameter(request, "user_setting[value]").value_or("?"));
    }
    return sent;
  }

  static constexpr const char* kSettingsPath = "/users/@me/settings.xml";
};

TEST_F(LinkSocialNetworks, TheSwitchesStartFromTheStoredOptionsAndOnlyUnlinkedNetworksCanBeConnected) {
  struct Case {
    bool twitter;
    bool facebook;
    bool location;
    bool presence;
  };
  for (const Case& test : {Case{false, false, true, true}, Case{true, true, false, false},
                           Case{false, true, true, false}}) {
    SCOPED_TRACE(testing::Message() << test.twitter << test.facebook << test.location << test.presence);
    ZDLinkSocialNetworksController* page = logInToTheLinkingPage(test.twitter, test.facebook, test.location, test.presence);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ZDLinkSocialNetworksController::hasSessionSeenLinkSocialNetworksScreen());
    // The option for sharing the location also sets the distance unit at login: 2 when it is on
    // and 1 when it is off.
    EXPECT_EQ(ZuraDuzav::userDistanceUnit(), test.location ? 2 : 1);
    EXPECT_EQ(page->appNameLabel()->text(), "Now Playing Free Kick");
    EXPECT_EQ(page->shareLocationSwitch()->isOn(), test.location);
    EXPECT_EQ(page->shareOnlineStatusSwitch()->isOn(), test.presence);
    // A button is enabled exactly when its network is not linked yet. The last row has one network
    // linked and the other not, so it would catch the two being mixed up.
    EXPECT_EQ(page->btnConnectTwitter()->isEnabled(), !test.twitter);
    EXPECT_EQ(page->btnConnectFacebook()->isEnabled(), !test.facebook);
    if (!test.twitter) capture(test.facebook ? "link_social_networks_facebook_linked" : "link_social_networks");
    ZuraDuzav::dismissRootControllerOrItsModal();
    advance(0.6);
  }
  // Seen in this run: the next login does not open it again.
  ZuraDuzav::setDoneWithGetTheMost(false);
  script("POST", kBootstrapPath, 200, linkingBootstrapReply(false, false, true, true));
  ZuraDuzav::doBootstrap(ZDDelegate());
  ASSERT_TRUE(waitFor([] { return ZuraDuzav::isSuccessfullyBootstrapped() && !ZuraDuzav::isBootstrapInFlight(); }));
  advance(0.6);
  EXPECT_EQ(introPage<ZDLinkSocialNetworksController>(), nullptr);
}

TEST_F(LinkSocialNetworks, SkipSendsOnlyTheChangedSettingsClosesTheFlowAndCompletesOnce) {
  struct Case {
    bool location;
    bool locationSwitch;
    bool presenceSwitch;
    std::vector<std::string> sent;
    int distanceUnitAfter;
  };
  // The stored presence is on in each case, so a presence switch left on sends nothing. In the
  // first row the location goes from on to off: "location=0" is sent and the unit becomes 1. In
  // the second it goes from off to on, and the unit becomes 0. The third changes nothing, so
  // nothing is sent and the unit stays 2.
  const Case cases[] = {{true, false, true, {"location=0"}, 1},
                        {false, true, true, {"location=1"}, 0},
                        {true, true, true, {}, 2},
                        {false, false, false, {"presence=0"}, 1}};
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::PrintToString(test.sent));
    server_.clearRequests();
    ZDLinkSocialNetworksController* page = logInToTheLinkingPage(false, false, test.location, true);
    ASSERT_NE(page, nullptr);
    auto complete = ns::make<Outcome>();
    page->setCompleteDelegate(complete->delegate());
    // Both switches are set although some already stand that way. What is sent has to follow from
    // comparing them with the stored options, not from the switch having been touched.
    page->shareLocationSwitch()->setOn(test.locationSwitch);
    page->shareOnlineStatusSwitch()->setOn(test.presenceSwitch);
    page->onSkip();
    EXPECT_EQ(complete->count, 1);
    EXPECT_TRUE(ZuraDuzav::doneWithGetTheMost());
    EXPECT_EQ(ZuraDuzav::userDistanceUnit(), test.distanceUnitAfter);
    // The result is not checked here, as the comparison below does that. With nothing expected the
    // wait ends at once, and the short pump after it gives a setting too many time to show up.
    waitFor([&] { return settingsSent().size() >= test.sent.size(); });
    pumpFor(0.2);
    EXPECT_EQ(settingsSent(), test.sent);
    advance(0.6);
    EXPECT_EQ(introPage<ZDLinkSocialNetworksController>(), nullptr) << "the flow is closed";
    EXPECT_EQ(complete->count, 1);
    // The flow started the location manager; stop it before the next login.
    ZuraDuzav::setUserLocation(nullptr);
  }
}

TEST_F(LinkSocialNetworks, AConnectButtonOpensItsNetworksLoginPageToAddTheCredential) {
  ZDLinkSocialNetworksController* page = logInToTheLinkingPage(false, false, true, true);
  ASSERT_NE(page, nullptr);
  script("GET", "/users_credentials", 200, friends_test::credentialsReply({"http_basic"}));
  // The touch event is sent through the button, so the test also covers the button being tied to
  // its action, not just the action itself.
  page->btnConnectTwitter()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ZDTwitterAccountLoginController* login = waitForIntroPage<ZDTwitterAccountLoginController>();
  ASSERT_NE(login, nullptr);
  // The player is already logged in at this point. The flag tells the login page to add the
  // network to this account rather than to log in with it.
  EXPECT_TRUE(login->addingAdditionalCredential());
}

// A game that uses the game network.
class LinkSocialNetworksWithGameCenter : public LinkSocialNetworks {
 protected:
  ns::Dictionary startUpSettings() const override {
    ns::Dictionary settings;
    settings.setObject(ns::Value(true), ZuraDuzavSettingGameCenterEnabled);
    return settings;
  }
};

TEST_F(LinkSocialNetworksWithGameCenter, SkipGoesOnToTheGameNetworkPageWhoseContinueEndsTheFlow) {
  // Checked first, so that a start-up setting that did not take effect fails here and not later as
  // a missing page.
  ASSERT_TRUE(ZuraDuzav::isUsingGameCenter());
  ZDLinkSocialNetworksController* page = logInToTheLinkingPage(false, false, true, true);
  ASSERT_NE(page, nullptr);
  auto complete = ns::make<Outcome>();
  page->setCompleteDelegate(complete->delegate());
  page->onSkip();
  // The callback belongs to the linking page's Skip and has run before the game-network page is
  // even up. Continue then only closes the flow, so the count at the end is still 1.
  EXPECT_EQ(complete->count, 1);
  ZDGameCenterIntegrationController* gameCenter = waitForIntroPage<ZDGameCenterIntegrationController>();
  ASSERT_NE(gameCenter, nullptr);
  EXPECT_EQ(gameCenter->nowPlayingLabel()->text(), "Now Playing Free Kick");
  EXPECT_TRUE(gameCenter->navigationItem().hidesBackButton());
  EXPECT_TRUE(gameCenter->navigationController()->isNavigationBarHidden());
  capture("game_center_integration");
  gameCenter->onContinue();
  advance(0.6);
  EXPECT_EQ(introPage<ZDGameCenterIntegrationController>(), nullptr) << "the flow is closed";
  EXPECT_EQ(complete->count, 1);
  ZuraDuzav::setUserLocation(nullptr);
}

// Over HTTPS, with the stand-in's STOMP port as the presence server.
class LinkSocialNetworksWithPresence : public LinkSocialNetworks {
 protected:
  LinkSocialNetworksWithPresence() : LinkSocialNetworks(standin::StandinServer::Transport::Https) {}
  void SetUp() override {
    // The authority is trusted and the port filled in before the base sets up the session, so that
    // both are ready when the client starts.
    plat::TlsSocket::setTrustedCertificatesFile(server_.caFile());
    presenceServer_.port = server_.stompPort();
    LinkSocialNetworks::SetUp();
  }
  void TearDown() override {
    LinkSocialNetworks::TearDown();
    // The trusted file is a global setting of the sockets. It is cleared last, after the session
    // that uses it has been torn down.
    plat::TlsSocket::setTrustedCertificatesFile({});
  }

  // This has to be declared before the registration below, which refers to it: members are made in
  // this order and destroyed in the reverse, so the registration ends while the add-on still
  // exists.
  presence_test::PresenceServerAddOn presenceServer_;
  zd_test::ScopedAddOnRegistration presenceServerRegistration_{presenceServer_};
};

TEST_F(LinkSocialNetworksWithPresence, TurningOnlineStatusOffDisconnectsPresenceAtOnce) {
  ZDLinkSocialNetworksController* page = logInToTheLinkingPage(false, false, true, true);
  ASSERT_NE(page, nullptr);
  ZDPresenceService* presence = ZDPresenceService::sharedInstance();
  ASSERT_NE(presence, nullptr);
  presence->setPresenceQueue("/queue/u42");
  presence->connect();
  // The connection has to be fully up, thread included, before the switch is turned off. Otherwise
  // the inactive state checked below could simply be one that had not begun.
  ASSERT_TRUE(waitFor([&] { return presence->isActive() && presence->hasPresenceThread(); }));
  page->shareOnlineStatusSwitch()->setOn(false);
  page->onSkip();
  // The service is inactive as soon as Skip returns, while its thread is allowed some time to end,
  // so the first check does not wait and the second does.
  EXPECT_FALSE(presence->isActive());
  EXPECT_TRUE(waitFor([&] { return !presence->hasPresenceThread(); }));
  EXPECT_TRUE(waitFor([&] { return !settingsSent().empty(); }));
  EXPECT_EQ(settingsSent(), std::vector<std::string>{"presence=0"});
}

class WebApproval : public IntroFlow {
 protected:
  void SetUp() override {
    IntroFlow::SetUp();
    ZDSettings::Instance()->setSetting(true, "web-approval");
  }

  // Scripts the web page with the body class, answered after the delay (real time).
  void scriptPage(const std::string& bodyClass, double delaySeconds = 0) {
    standin::ScriptedReply reply;
    reply.method = "GET";
    reply.path = ZDWebApprovalController::approvalPath(ZuraDuzav::applicationDisplayName());
    reply.headers = {{"Content-Type", "text/html"}};
    reply.body = "<html><body class=\"" + bodyClass + "\"><p>Approve?</p></body></html>";
    reply.delaySeconds = delaySeconds;
    server_.scriptReply(reply);
  }

  ZDWebApprovalController* webPage() {
    ZuraDuzav::presentUserRivezApprovalModal({}, {});
    // Goes to the active container directly, because the web page loads before its container is
    // put on screen. During that time introPage finds nothing.
    ZDIntroNavigationController* intro = ZDIntroNavigationController::activeIntroNavigationController();
    if (intro == nullptr || intro->navController() == nullptr) return nullptr;
    return dynamic_cast<ZDWebApprovalController*>(intro->navController()->topViewController());
  }

  // True for any page, since it asks only whether the container has come on screen, not what it
  // shows.
  static bool containerShown() { return introPage<ui::ViewController>() != nullptr; }
};

TEST(WebApprovalPath, TheDisplayNameIsEscapedFromItsUtf8Text) {
  EXPECT_EQ(ZDWebApprovalController::approvalPath("Free Kick"), "/web_views/simple_intro/Free%20Kick");
  EXPECT_EQ(ZDWebApprovalController::approvalPath("Caf\xC3\xA9 F\xC3\xBC\xC3\x9F"),
            "/web_views/simple_intro/Caf%C3%A9%20F%C3%BC%C3%9F")
      << "letters outside ASCII still give a path";
  // A slash or a question mark in the name is escaped too. Left as it is, "a/b?c" would be split
  // into a further path step and a query.
  EXPECT_EQ(ZDWebApprovalController::approvalPath("a/b?c"), "/web_views/simple_intro/a%2Fb%3Fc");
}

TEST_F(WebApproval, APageThatNeverLoadsShowsTheContainerAtFiveSecondsAndTheNativePageAtNine) {
  // The reply is held for three seconds of real time while the test's clock is moved past nine, so
  // the page cannot load before the time limits come into play.
  scriptPage("portrait", 3.0);
  ZDWebApprovalController* page = webPage();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(containerShown()) << "loading unseen";
  EXPECT_EQ(page->title(), "Approve OF");
  // The steps stand on either side of the limits: nothing shows at 4.9 seconds and the container
  // is there at 5.1; at 8.9 the native page is still missing, and at 9.1 it is due.
  advance(4.9);
  EXPECT_FALSE(containerShown());
  advance(0.2);
  EXPECT_TRUE(page->isShown());
  EXPECT_NE(introPage<ZDWebApprovalController>(), nullptr);
  advance(3.8);
  EXPECT_EQ(introPage<ZDUserRivezApprovalController>(), nullptr);
  advance(0.2);
  ASSERT_TRUE(waitFor([] { return introPage<ZDUserRivezApprovalController>() != nullptr; }));
  // Falling back marks the run: the name now gives the native page.
  EXPECT_NE(dynamic_cast<ZDUserRivezApprovalController*>(ZDControllerLoader::load("UserRivezApproval").get()),
            nullptr);
}

TEST_F(WebApproval, APageThatLoadsInTimeShowsASecondLaterOnce) {
  scriptPage("portrait");
  ZDWebApprovalController* page = webPage();
  ASSERT_NE(page, nullptr);
  // The one-second delay runs from the end of the load, so the test waits for that first. It then
  // finds the page hidden at 0.9 seconds and shown at 1.1.
  ASSERT_TRUE(waitFor([&] { return page->didFirstLoad() && !page->webView().isLoading(); }));
  pumpFor(0.1);
  advance(0.9);
  EXPECT_FALSE(containerShown());
  advance(0.2);
  EXPECT_TRUE(page->isLoaded());
  EXPECT_TRUE(containerShown());
  EXPECT_EQ(page->webView().superview(), &page->view()) << "the page is seen";
  advance(0.5);
  capture("web_approval");
  // The count is taken once the page is up and compared after 5 more seconds, which carries the
  // clock past the five-second mark. A show that ran again there would add another
  // "dashboardWillAppear".
  const auto appeared = std::count(delegate_->calls.begin(), delegate_->calls.end(), "dashboardWillAppear");
  advance(5.0);
  EXPECT_EQ(std::count(delegate_->calls.begin(), delegate_->calls.end(), "dashboardWillAppear"), appeared)
      << "the five-second show does nothing more";
  EXPECT_EQ(introPage<ZDWebApprovalController>(), page);
}

TEST_F(WebApproval, AnUnknownBodyClassGivesTheNativePage) {
  scriptPage("error");
  ZDWebApprovalController* page = webPage();
  ASSERT_NE(page, nullptr);
  // No time is advanced by hand here: the body class alone brings the native page as soon as the
  // web page has loaded, without the nine-second limit.
  ASSERT_TRUE(waitFor([] { return introPage<ZDUserRivezApprovalController>() != nullptr; }));
  EXPECT_TRUE(page->isShown());
}

}  // namespace
