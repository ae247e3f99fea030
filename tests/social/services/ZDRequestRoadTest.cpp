// The request road end to end against the stand-in: a service call through the provider and the
// signed loader, the notices of the request types, the status table on a full-screen dashboard, the
// error push, handles and modules, the service base's steps, path segments and HTTPS.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>

#include "platform/ns/net/URLError.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/hooks/ZDExtendedCredentialPage.h"
#include "social/core/hooks/ZDTabbedDashboardBase.h"
#include "social/core/requests/ZDActionRequest.h"
#include "social/core/requests/ZDPathSegment.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/navigation/ZDRootController.h"
#include "social/dashboard/pages/ZDDeadEndErrorController.h"
#include "social/dashboard/pages/ZDServerMaintenanceNoticeController.h"
#include "tests/social/core/ZDReplyFixtures.h"
#include "tests/social/services/ZDRoadFixture.h"
#include "tests/standin/TestCertificates.h"

namespace {

using road_test::RoadFixture;

// Two records, so a call answered with this body hands the caller a series whose count is 2.
constexpr const char* kTwoUsers = "<resources><user><id>1</id><name>Ann</name></user>"
                                  "<user><id>2</id><name>Bob</name></user></resources>";

// The hub: a tabbed dashboard whose selected tab is a navigation controller.
class RoadTabbedDashboard final : public ZDTabbedDashboardBase {
 public:
  // Lends a plain pointer; the member below holds the reference that keeps the controller alive as
  // long as the hub.
  ui::ViewController* selectedViewController() const override { return selected.get(); }
  // Built with the hub, so a hub that has just been presented already has a selected navigation
  // controller for error pages to be pushed on.
  ns::Ref<ui::NavigationController> selected =
      ZDNavigationController::navigationControllerWithRoot(ns::make<ui::ViewController>());
};

// The main loop on a clock that moves only when told, for one case; the system's clock after it.
class ManualMainClock {
 public:
  // Time starts at 1000.0 and moves through advanceClock. The destructor hands the loop a null
  // clock, which puts the system's clock back, and it runs even when an ASSERT leaves the case
  // early.
  ManualMainClock() { ns::RunLoop::main().setClock(std::make_shared<plat::ManualClock>(1000.0)); }
  ~ManualMainClock() { ns::RunLoop::main().setClock(nullptr); }
  // A copy's destructor would put the system's clock back while the case still counts on the
  // manual one, hence no copying.
  ManualMainClock(const ManualMainClock&) = delete;
  ManualMainClock& operator=(const ManualMainClock&) = delete;
};

// Adds to the shared fixture the calls these cases repeat: one signed GET with a notice, a
// full-screen dashboard, and two ways to wait, one for a page that should come and one for a page
// that should not.
class RequestRoad : public RoadFixture {
 protected:
  // Sends page=2 with the call, which the first case looks for in the request the server recorded.
  // The result is null when the service refuses to send, so callers check it before waiting.
  ns::Ref<ZDRequestHandle> getTickers(int requestType, const char* path = "tickers.xml") {
    ZDService::Parameters page(new ZDHttpNestedQueryStringWriter());
    page->io("page", "2");
    return service_->getAction(path, page, recorder_->success(), recorder_->failure(), requestType,
                               ZDNotificationData::foreGroundDataWithText("Downloading Tickers"));
  }

  // Shows a navigation controller as the dashboard's content; the page on it is its root.
  ns::Ref<ZDNavigationController> showFullScreenDashboard() {
    auto navigation = ZDNavigationController::navigationControllerWithRoot(ns::make<ui::ViewController>());
    ZuraDuzav::presentRootControllerWithModal(navigation);
    // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that has a
    // result.
    EXPECT_TRUE(ZuraDuzav::isShowingFullScreen());
    return navigation;
  }

  // The error page pushed on the navigation controller, or null when none came.
  static ui::ViewController* pushedErrorPage(ui::NavigationController& navigation) {
    // The root page is always the first controller, so a count above 1 means something was pushed.
    // The pump's own answer is not used: after a timeout the next line finds one controller and
    // answers null.
    test_support::pumpMainRunLoopUntil([&] { return navigation.viewControllers().size() > 1; });
    return navigation.viewControllers().size() > 1 ? navigation.topViewController() : nullptr;
  }

  // Runs the main loop until every task delayed by less than `seconds` from now has run, an error
  // page's push among them: the loop runs delayed tasks in the order they are due, so a marker due
  // after them runs after them, however late the machine gets to it.
  static void runTasksDueWithin(double seconds = 0.2) {
    bool reached = false;
    // The default of 0.2 s is longer than the tenth of a second an error page waits before its
    // push, so a dashboard that still has one controller afterwards was never going to get a page.
    ns::RunLoop::main().performAfterDelay(seconds, [&reached] { reached = true; });
    // A failed ASSERT here leaves this helper only; the calling case goes on.
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&reached] { return reached; }));
  }
};

TEST_F(RequestRoad, ApprovedCallWithTokenVerifiesAndHandsTheCallerASeries) {
  script("GET", "/tickers.xml", 200, kTwoUsers);
  ns::Ref<ns::Object> module = ns::make<ns::Object>();
  // 99 is a count the case never expects, so if the callback did not run, the checks for 0 below
  // fail instead of passing on a default.
  size_t pendingAtSuccess = 99;
  size_t handlesAtSuccess = 99;
  std::vector<std::string> noticesAtSuccess;
  // Takes its snapshot while the caller is being called. Looking after waitForCaller would not
  // show whether the provider and the module had let go of the request before the delegate ran, or
  // only after it.
  recorder_->onCall = [&] {
    pendingAtSuccess = ZuraDuzav::provider()->pendingCount();
    handlesAtSuccess = ZDRequestHandlesForModule::handlesForModule(*module).size();
    noticesAtSuccess = noticeOperations();
  };
  ZDRecordingNoticeCentre::sharedInstance()->setDefaultBackgroundNotice(
      ZDNotificationData::foreGroundDataWithText("Tickers"), std::nullopt);
  ns::Ref<ZDRequestHandle> handle = getTickers(0);
  ASSERT_TRUE(handle);
  // Registered before the loop is first pumped by waitForCaller. The count of 0 seen inside the
  // callback therefore shows that the finished request was taken out of the module's list.
  ZDRequestHandlesForModule::addHandle(handle, module);
  ASSERT_TRUE(waitForCaller());

  ASSERT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  ASSERT_TRUE(recorder_->lastSeries);
  EXPECT_EQ(recorder_->lastSeries->count(), 2u);
  EXPECT_EQ(recorder_->lastSeries->httpResponseStatusCode(), 200);
  EXPECT_EQ(pendingAtSuccess, 0u);
  EXPECT_EQ(handlesAtSuccess, 0u);
  EXPECT_NE(std::find(noticesAtSuccess.begin(), noticesAtSuccess.end(), "showBackgroundNotice"),
            noticesAtSuccess.end())
      << "the default notice shows before the caller hears";
  standin::RecordedRequest sent = server_.requests().at(0);
  EXPECT_EQ(sent.signatureOutcome, "ok") << sent.signatureDetail;
  EXPECT_EQ(sent.parameter("page"), "2");
  EXPECT_EQ(sent.parameter("info_client_zuraduzav_version"), "11022010");
  EXPECT_EQ(sent.parameter("session_id"), ZuraDuzav::sessionId());
  // Without this check the line above would also pass if both sides held the unset id "0".
  EXPECT_NE(ZuraDuzav::sessionId(), "0");
  // The request has already left the module's list, but the module's own entry stays in the static
  // registry until the module is cancelled.
  ZDRequestHandlesForModule::cancelAllRequestsForModule(*module);
}

TEST_F(RequestRoad, WithoutApprovalNothingIsSentAndNoDelegateRuns) {
  // Approval is read from the user defaults, where it is kept as text. With "NO" the call gives
  // back a null handle, and the 0.2 s of pumping leaves time for a request or a delegate call that
  // should not happen.
  ns::UserDefaults::standardUserDefaults().setObject("NO", ZuraDuzav::kApprovalKey);
  EXPECT_FALSE(getTickers(0));
  pumpFor(0.2);
  EXPECT_TRUE(recorder_->calls.empty());
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_EQ(ZuraDuzav::provider()->pendingCount(), 0u);
}

// Neither the missing token nor the unreachable server stops the call at the start: the request
// goes out once, is answered 401, and the caller hears of it through the ordinary failure
// delegate.
TEST_F(RequestRoad, UnreachableServerWithoutTokenStillSendsAndFailsNormally) {
  ZuraDuzav::provider()->setAccessToken(std::nullopt, std::nullopt);
  setReachable(false);
  script("GET", "/tickers.xml", 401, "oauth_problem=token_rejected", "text/plain");
  ASSERT_TRUE(getTickers(0));
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  ASSERT_EQ(server_.requests().size(), 1u);
  EXPECT_FALSE(server_.requests()[0].parameter("oauth_token")) << "sent without a token";
}

TEST_F(RequestRoad, BackgroundTypesStartUnderTheirNoticeAndBareOnAFullScreenDashboard) {
  for (int type : {1, 2}) {
    SCOPED_TRACE(type);
    // Emptied on each round, so that the first recorded call looked at below belongs to this
    // request type and not to the one before it.
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    recorder_->calls.clear();
    script("GET", "/tickers.xml", 200, kTwoUsers);
    ASSERT_TRUE(getTickers(type));
    ASSERT_TRUE(waitForCaller());
    ASSERT_FALSE(ZDRecordingNoticeCentre::sharedInstance()->calls().empty());
    const ZDRecordingNoticeCentre::Call& first = ZDRecordingNoticeCentre::sharedInstance()->calls().front();
    EXPECT_EQ(first.operation, "showBackgroundNoticeForLoader");
    ASSERT_TRUE(first.notice);
    EXPECT_EQ(first.notice->notificationText(), "Downloading Tickers");
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  }
  // From here the same request of type 1 runs with a full-screen dashboard up. It must still
  // succeed, but none of the recorded notices may be the one tied to a loader.
  showFullScreenDashboard();
  ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
  recorder_->calls.clear();
  script("GET", "/tickers.xml", 200, kTwoUsers);
  ASSERT_TRUE(getTickers(1));
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  for (const auto& call : ZDRecordingNoticeCentre::sharedInstance()->calls()) {
    EXPECT_NE(call.operation, "showBackgroundNoticeForLoader");
  }
}

// The status table below shows that a 500 on a type 0 request pushes a page. Type 3 differs only
// in staying silent on the screen: after 0.2 s the dashboard still has its root alone, while the
// failure delegate has run.
TEST_F(RequestRoad, TypeThreeFailingShowsNothingAndTheFailureStillRuns) {
  ns::Ref<ZDNavigationController> navigation = showFullScreenDashboard();
  script("GET", "/tickers.xml", 500, "<error/>");
  ASSERT_TRUE(getTickers(3));
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  runTasksDueWithin();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// A page that asks for an extended credential, recording the request it was given.
class TestCredentialPage final : public ui::ViewController, public ZDExtendedCredentialPage {
 public:
  // Keeps a strong reference, so the request and its loader stay alive until the case sets the
  // field to null.
  void setRequestRequiringCredential(ns::Ref<ZDActionRequest> held) override { request = std::move(held); }
  void setSocialNotification(ns::Ref<ns::Object>) override {}
  void setNextController(ns::Ref<ui::ViewController>) override {}
  ns::Ref<ZDActionRequest> request;
};

TEST_F(RequestRoad, StatusTableOnAFullScreenDashboard) {
  ns::Ref<TestCredentialPage> credentialPage = ns::make<TestCredentialPage>();
  // The factory refers to this case's local variable, so it has to be unregistered before the case
  // ends; a later lookup would otherwise reach a variable that is gone.
  ZDControllerLoader::registerController("ZDTwitterExtendedCredentialController",
                                         [&] { return ns::Ref<ui::ViewController>(credentialPage); });
  struct Case {
    int status;
    std::string body;
    bool requiresAuthentication;
    const char* expectedText;  // dead-end page text, "" for none, "maintenance" for the maintenance page
  };
  // The two 401 rows differ only in whether the call requires authentication, and only the one
  // that does gets a page. In the 426 row "%@" becomes "Free Kick", while "%s" and "%n" come
  // through unchanged: the server's text is never used as a format string.
  const Case cases[] = {
      {401, "", true, "An unknown error has occurred. Please try again."},
      {401, "", false, ""},
      {426, "<error_message>Update %@ to play on. 100%s sure %n</error_message>", true,
       "Update Free Kick to play on. 100%s sure %n"},
      {450, "<server_interruption_notice>Back soon</server_interruption_notice>", true, "maintenance"},
      {403, "", true, ""},
      {406, "", true, ""},
      {500, "", true, "Please try your request again in a few moments."},
      // Asking again cannot help where the server offers no such thing.
      {404, "", true, "The server does not offer this, so trying again will not help."},
      {501, "", true, "The server does not offer this, so trying again will not help."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Each row needs a dashboard with nothing but its root. A page left from the row before would
    // keep a new one from being pushed, since no error page goes on top of another.
    ZuraDuzav::destroyDashboard();
    ns::Ref<ZDNavigationController> navigation = showFullScreenDashboard();
    recorder_->calls.clear();
    script("GET", "/tickers.xml", c.status, c.body, c.status == 450 ? "text/html" : "application/xml");
    // Calls the inner step directly because getTickers has no way to pass requiresAuthentication,
    // on which the 401 rows depend.
    ASSERT_TRUE(service_->_performAction("tickers.xml", {}, "GET", recorder_->success(), recorder_->failure(), 0,
                                         nullptr, c.requiresAuthentication));
    ASSERT_TRUE(waitForCaller());
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
    // For a row without a page there is nothing to wait for, so the case lets the push delay run
    // out and then checks that the root is still alone.
    if (std::string(c.expectedText).empty()) {
      runTasksDueWithin();
      EXPECT_EQ(navigation->viewControllers().size(), 1u);
      continue;
    }
    ui::ViewController* page = pushedErrorPage(*navigation);
    ASSERT_NE(page, nullptr);
    if (std::string(c.expectedText) == "maintenance") {
      auto* maintenance = dynamic_cast<ZDServerMaintenanceNoticeController*>(page);
      ASSERT_NE(maintenance, nullptr);
      EXPECT_EQ(maintenance->message(), "Back soon");
      continue;
    }
    auto* deadEnd = dynamic_cast<ZDDeadEndErrorController*>(page);
    ASSERT_NE(deadEnd, nullptr);
    EXPECT_EQ(deadEnd->message(), c.expectedText);
    // Only the upgrade page, status 426, takes the back button away; the other dead-end pages let
    // the player return.
    EXPECT_EQ(deadEnd->navigationItem().hidesBackButton(), c.status == 426);
    EXPECT_FALSE(deadEnd->showsOfflineButton());
  }

  // 430: the extended-credentials page holds the request with the failed loader, and the caller's
  // failure delegate still runs.
  recorder_->calls.clear();
  script("GET", "/tickers.xml", 430, "<errors><TwitterCredential>extended_credentials</TwitterCredential></errors>");
  ASSERT_TRUE(getTickers(0));
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  ASSERT_TRUE(credentialPage->request);
  // The held request carries the very loader that the failure delegate was given, not a copy or a
  // fresh one.
  EXPECT_EQ(credentialPage->request->loader(), recorder_->lastLoader);
  // The page gives up: a loader that already failed does not report again.
  credentialPage->request->abandonInLightOfASeriousError();
  // One call in all: the failure already reported when the 430 arrived.
  EXPECT_EQ(recorder_->calls.size(), 1u);
  credentialPage->request = nullptr;
  ZDControllerLoader::unregisterController("ZDTwitterExtendedCredentialController");
}

// The pages of upgrade, extended credentials and maintenance take the document the background worker
// read from the reply: a reply that is not well-formed is read, and warned about, once.
TEST_F(RequestRoad, TheErrorPagesTakeTheDocumentTheWorkerRead) {
  ns::Ref<TestCredentialPage> credentialPage = ns::make<TestCredentialPage>();
  ZDControllerLoader::registerController("ZDTwitterExtendedCredentialController",
                                         [&] { return ns::Ref<ui::ViewController>(credentialPage); });
  // Each body starts with the element its page needs and then leaves "<open>" unclosed. The page
  // can still be filled from what was read before the fault, and every reading of the body would
  // log a warning.
  const std::pair<int, std::string> cases[] = {
      {426, "<error_message>Update %@</error_message><open>"},
      {450, "<server_interruption_notice>Back soon</server_interruption_notice><open>"},
      {430, "<errors><TwitterCredential>extended_credentials</TwitterCredential><open>"},
  };
  for (const auto& [status, body] : cases) {
    SCOPED_TRACE(status);
    ZuraDuzav::destroyDashboard();
    showFullScreenDashboard();
    recorder_->calls.clear();
    script("GET", "/tickers.xml", status, body, status == 450 ? "text/html" : "application/xml");
    // Capturing starts before the request and ends after the delayed tasks have run, so a second
    // reading made while the page is built or pushed would show up in the same log.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(getTickers(0));
    const bool called = waitForCaller();
    runTasksDueWithin();
    const std::string log = testing::internal::GetCapturedStderr();
    // The wait's result is checked only now, because leaving the case before GetCapturedStderr
    // would keep the capture open.
    ASSERT_TRUE(called);
    const std::string warning = "the reply is not well-formed XML";
    ASSERT_NE(log.find(warning), std::string::npos) << log;
    // The first and the last match are at the same place only when the warning occurs exactly
    // once.
    EXPECT_EQ(log.find(warning), log.rfind(warning)) << log;
  }
  // The credential page was found in the document and holds the request until it gives up.
  EXPECT_TRUE(credentialPage->request);
  // The EXPECT above does not end the case, so the pointer is tested again before it is used.
  if (credentialPage->request) credentialPage->request->abandonInLightOfASeriousError();
  credentialPage->request = nullptr;
  ZDControllerLoader::unregisterController("ZDTwitterExtendedCredentialController");
}

TEST_F(RequestRoad, TransportErrorShowsItsMessageWithTheOfflineButtonInTheHub) {
  // Two conditions bring the offline button: the server counts as unreachable, and the hub is
  // open. The scripted disconnect then gives the loader a transport error in place of a status.
  setReachable(false);
  auto hub = ns::make<RoadTabbedDashboard>();
  ZuraDuzav::presentRootControllerWithModal(hub);
  ASSERT_TRUE(ZuraDuzav::isDashboardHubOpen());
  standin::ScriptedReply reply;
  reply.path = "/tickers.xml";
  reply.disconnect = true;
  server_.scriptReply(reply);
  ASSERT_TRUE(getTickers(0));
  ASSERT_TRUE(waitForCaller());
  ASSERT_TRUE(recorder_->lastLoader && recorder_->lastLoader->error());
  // The page goes to the navigation controller of the hub's selected tab, not to the hub itself.
  ui::ViewController* page = pushedErrorPage(*hub->selected);
  auto* deadEnd = dynamic_cast<ZDDeadEndErrorController*>(page);
  ASSERT_NE(deadEnd, nullptr);
  const ns::Error& error = *recorder_->lastLoader->error();
  EXPECT_EQ(deadEnd->message(), error.localizedDescription) << "no error domain or code for the player";
  // The hub is open and the server unreachable: the plain message also offers going offline.
  EXPECT_TRUE(deadEnd->showsOfflineButton());
}

TEST_F(RequestRoad, TwoErrorsCloseTogetherPushOnePageATenthOfASecondLater) {
  // The loop's clock moves only when told: a tenth of a second is one, however busy the machine.
  ManualMainClock clock;
  ns::RunLoop& loop = ns::RunLoop::main();
  ns::Ref<ZDNavigationController> navigation = showFullScreenDashboard();
  ZuraDuzav::displayErrorMessage("first");
  ZuraDuzav::displayErrorMessage("second");
  // At 0.09 s the push is not yet due; the further 0.02 s makes 0.11 s, past the tenth. The page
  // then shows "first", so the second message neither replaced it nor added a page.
  ASSERT_TRUE(loop.advanceClock(0.09));
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  ASSERT_TRUE(loop.advanceClock(0.02));
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  auto* page = dynamic_cast<ZDDeadEndErrorController*>(navigation->topViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->message(), "first");
  // This message comes while an error page is already on top. A whole second, ten times the delay,
  // passes without a third controller.
  ZuraDuzav::displayErrorMessage("third");
  ASSERT_TRUE(loop.advanceClock(1.0));
  EXPECT_EQ(navigation->viewControllers().size(), 2u) << "one page for the two, none over it";
}

TEST_F(RequestRoad, ErrorScreensNeedAFullScreenDashboardAndPermission) {
  ZuraDuzav::displayErrorMessage("nowhere to go");
  // Lets the delay of the first message run out before a dashboard exists, so a late push cannot
  // land on the one shown next.
  runTasksDueWithin();
  ns::Ref<ZDNavigationController> navigation = showFullScreenDashboard();
  ZuraDuzav::allowErrorScreens(false);
  ZuraDuzav::displayErrorMessage("not allowed");
  runTasksDueWithin();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  // The permission is static state of ZuraDuzav and outlives the dashboard, so the case turns it
  // back on.
  ZuraDuzav::allowErrorScreens(true);
  EXPECT_TRUE(ZuraDuzav::areErrorScreensAllowed());
}

TEST_F(RequestRoad, CancellingThroughTheHandleMeansNoDelegate) {
  standin::ScriptedReply slow;
  slow.path = "/tickers.xml";
  slow.body = kTwoUsers;
  slow.delaySeconds = 0.3;
  server_.scriptReply(slow);
  ns::Ref<ZDRequestHandle> handle = getTickers(0);
  ASSERT_TRUE(handle);
  handle->cancel();
  // The provider drops the request within cancel itself: the count is 0 before the loop has run
  // again. Pumping for 0.6 s then goes well past the 0.3 s at which the reply was due.
  EXPECT_EQ(ZuraDuzav::provider()->pendingCount(), 0u);
  pumpFor(0.6);
  EXPECT_TRUE(recorder_->calls.empty());
  handle->cancel();  // a second cancel, on a request that is gone, does nothing
}

TEST_F(RequestRoad, DroppingAModuleCancelsItsRequestsAndTheLastOneEmptiesTheRegistry) {
  standin::ScriptedReply slow;
  slow.path = "/tickers.xml";
  slow.body = kTwoUsers;
  slow.delaySeconds = 0.3;
  // Two requests ask for the same path, so the one scripted reply has to serve more than once.
  slow.repeat = true;
  server_.scriptReply(slow);
  ns::Ref<ns::Object> scores = ns::make<ns::Object>();
  ns::Ref<ns::Object> achievements = ns::make<ns::Object>();
  ZDRequestHandlesForModule::addHandle(getTickers(0), scores);
  ZDRequestHandlesForModule::addHandle(getTickers(0), achievements);
  ZDRequestHandlesForModule::cancelAllRequestsForModule(*scores);
  // The registry lives as long as one module has an entry. Cancelling scores removes its entry and
  // its request, which leaves one pending request and the entry of achievements.
  EXPECT_TRUE(ZDRequestHandlesForModule::hasRegistry());
  EXPECT_EQ(ZuraDuzav::provider()->pendingCount(), 1u);
  ASSERT_TRUE(waitForCaller());
  // The first delegate call ends the wait above; this extra half second gives the cancelled
  // request time to report, were it still alive.
  pumpFor(0.5);
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"}) << "only the other module's request reports";
  ZDRequestHandlesForModule::cancelAllRequestsForModule(*achievements);
  // The request of achievements had already finished, yet its entry remained. Cancelling the
  // module removes that last entry, and the registry goes with it.
  EXPECT_FALSE(ZDRequestHandlesForModule::hasRegistry());
}

TEST_F(RequestRoad, DeleteWithoutParametersVerifiesAndAnEmptyBodyGivesAnEmptySeriesWithStatus) {
  script("DELETE", "/tickers/7.xml", 200, "");
  ASSERT_TRUE(service_->deleteAction("tickers/7.xml", {}, recorder_->success(), recorder_->failure(), 0, nullptr));
  ASSERT_TRUE(waitForCaller());
  ASSERT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  EXPECT_EQ(recorder_->lastSeries->count(), 0u);
  EXPECT_EQ(recorder_->lastSeries->httpResponseStatusCode(), 200);
  standin::RecordedRequest sent = server_.requests().at(0);
  EXPECT_EQ(sent.method, "DELETE");
  EXPECT_EQ(sent.signatureOutcome, "ok") << sent.signatureDetail;
}

// An answer with nothing in it (no body, or no element) is an answer: the caller gets an empty series
// with the status, whatever the verb. A reply that started and broke off, or is garbled, is no
// answer: what came before the fault never reaches the success delegate, and the log says why once.
TEST_F(RequestRoad, AnAnswerWithNothingInItIsAnEmptySeriesAndABrokenOneFailsTheCall) {
  const std::string cutAfterTheFirstUser =
      std::string(kTwoUsers).substr(0, std::string(kTwoUsers).find("<user>", 8));
  // The answered rows cover no body, white space alone, a declaration alone and a root without
  // children. The broken rows all have status 200, so their failure comes from the body and not
  // from the status.
  const struct {
    const char* method;
    int status;
    std::string body;
    bool answered;
  } cases[] = {
      {"GET", 204, "", true},
      {"GET", 200, "", true},
      {"POST", 200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", true},
      {"PUT", 201, "<resources/>", true},
      {"DELETE", 200, " \n", true},
      {"GET", 200, cutAfterTheFirstUser, false},
      {"POST", 200, "<?xml version=\"1.0\"?><resou", false},
      {"PUT", 200, "not a document", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.status) + " " +
                 testing::PrintToString(c.body));
    recorder_->calls.clear();
    // Cleared with the calls, so that a series from an earlier row cannot stand in for one that
    // was never delivered.
    recorder_->lastSeries = nullptr;
    script(c.method, "/tickers.xml", c.status, c.body);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(service_->_performAction("tickers.xml", ZDService::newParameters(), c.method,
                                         recorder_->success(), recorder_->failure(), 0, nullptr));
    const bool called = waitForCaller();
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(called);
    // Checks both directions at once: a broken body must be logged as not well-formed, and an
    // empty answer must not be.
    EXPECT_EQ(log.find("not well-formed") != std::string::npos, !c.answered) << log;
    if (c.answered) {
      ASSERT_EQ(recorder_->calls, std::vector<std::string>{"success"});
      EXPECT_EQ(recorder_->lastSeries->count(), 0u);
      EXPECT_EQ(recorder_->lastSeries->httpResponseStatusCode(), c.status);
    } else {
      ASSERT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
      EXPECT_EQ(recorder_->lastFailureText, ZDService::kBrokenReplyFailure);
      EXPECT_EQ(test_replies::Occurrences(log, std::string("the reply to ") + c.method +
                                                   " /tickers.xml is cut short or garbled; the call failed"),
                1u)
          << log;
    }
  }
}

// An id formatted into a path before it is known leaves a segment empty: such a path would ask the
// server for something else, so nothing is sent and no delegate runs; the log names the path.
TEST_F(RequestRoad, APathWithAnEmptyIdIsNeverSent) {
  // An empty segment shows as "//", as a name missing before ".xml", or as a path with nothing in
  // it. The row with "?page=2" shows that a query after the missing name does not hide it.
  for (const char* path : {"client_applications//forums/announcements.xml", "users//", "leaderboards/.xml",
                           "challenges_users//update.xml", "users/@me/settings/.xml?page=2", ""}) {
    SCOPED_TRACE(path);
    testing::internal::CaptureStderr();
    const ns::Ref<ZDRequestHandle> handle = getTickers(0, path);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(handle);
    EXPECT_EQ(test_replies::Occurrences(log, std::string("No request for ") + path +
                                                 ": an id in its path is empty (not known yet)"),
              1u)
        << log;
  }
  // The paths beside them: a path's own leading and trailing "/", an escaped id that starts with
  // dots, an id of one character.
  for (const char* path : {"/tickers.xml", "users/7/", "users/..%2Fx/tickers.xml", "leaderboards/7.xml"}) {
    SCOPED_TRACE(path);
    // The handle is dropped at once and the request still runs: holding a handle is not what keeps
    // a request alive, and letting go of one does not cancel it.
    EXPECT_TRUE(getTickers(0, path));
  }
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([] { return ZuraDuzav::provider()->pendingCount() == 0; }));
  // The four are in flight together: they reach the server in any order.
  std::multiset<std::string> sent;
  for (const standin::RecordedRequest& request : server_.requests()) sent.insert(request.path);
  // A path without a leading "/" gets one, as "users/7/" becomes "/users/7/", while "/tickers.xml"
  // does not get a second. The escaped "%2F" arrives still escaped.
  EXPECT_EQ(sent, (std::multiset<std::string>{"/tickers.xml", "/users/7/", "/users/..%2Fx/tickers.xml",
                                              "/leaderboards/7.xml"}));
}

TEST_F(RequestRoad, TheRequestTokenExchangeRunsUnderItsNoticeWithoutAnAccessToken) {
  ZuraDuzav::provider()->setAccessToken(std::nullopt, std::nullopt);
  ZuraDuzav::provider()->retrieveRequestToken();
  // Waits first for the token and then for the provider to have nothing pending, since the token
  // alone does not show that the request has been let go.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([] { return ZuraDuzav::provider()->getRequestToken().has_value(); }));
  EXPECT_TRUE(test_support::pumpMainRunLoopUntil([] { return ZuraDuzav::provider()->pendingCount() == 0; }));
  const ZDRecordingNoticeCentre::Call& shown = ZDRecordingNoticeCentre::sharedInstance()->calls().at(0);
  EXPECT_EQ(shown.operation, "showBackgroundNoticeForLoader");
  EXPECT_EQ(shown.notice->notificationText(), "Starting Authentication");
  EXPECT_EQ(shown.notice->notificationCategory(), 2);
  EXPECT_EQ(server_.requests().at(0).path, "/oauth/request_token");
}

// Overrides nothing, so the check made while the base sets up a service finds the name map
// missing.
class ForgetfulService final : public ZDService {
 public:
  static ns::Ref<ForgetfulService> make() {
    ns::Ref<ForgetfulService> service;
    // The base fills the reference passed to it, so a service class needs no set-up steps of its
    // own here.
    initializeServiceIn(service);
    return service;
  }
};

TEST_F(RequestRoad, AServiceWithoutItsNameMapIsReportedAtInit) {
  ForgetfulService::make();
  ASSERT_EQ(assertions_.size(), 1u);
  EXPECT_NE(assertions_[0].find("forgot to override 'populateKnownResources:'"), std::string::npos);
  // The report also names the class at fault, so a developer with several services can tell which
  // one lacks the override.
  EXPECT_NE(assertions_[0].find("ForgetfulService"), std::string::npos);
}

TEST_F(RequestRoad, AnOutsideIdReachesTheServerAsOneSegmentAndStillVerifies) {
  script("GET", "/users/..%2Fx%3Fy/tickers.xml", 200, kTwoUsers);
  // In "../x?y" the "/" and the "?" are escaped and the dots stay, giving "..%2Fx%3Fy". The id
  // therefore can neither climb to another path nor start a query.
  ASSERT_TRUE(getTickers(0, ("users/" + ZDPathSegment("../x?y") + "/tickers.xml").c_str()));
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  standin::RecordedRequest sent = server_.requests().at(0);
  EXPECT_EQ(sent.path, "/users/..%2Fx%3Fy/tickers.xml");
  // The signature covers the address, so "ok" shows that the client signed the same escaped form
  // that the server received.
  EXPECT_EQ(sent.signatureOutcome, "ok") << sent.signatureDetail;
}

TEST_F(RequestRoad, ActiveNavigationControllerComesFromModalThenContentThenSelectedTab) {
  EXPECT_EQ(ZuraDuzav::getActiveNavigationController(), nullptr);
  auto hub = ns::make<RoadTabbedDashboard>();
  ZuraDuzav::presentRootControllerWithModal(hub);
  EXPECT_EQ(ZuraDuzav::getActiveNavigationController(), hub->selected.get());
  auto modal = ZDNavigationController::navigationControllerWithRoot(ns::make<ui::ViewController>());
  // The hub is still the content underneath, so the next check shows that a modal takes precedence
  // over the selected tab.
  ASSERT_TRUE(ZuraDuzav::getRootController()->presentModalViewController(modal, false));
  EXPECT_EQ(ZuraDuzav::getActiveNavigationController(), modal.get());
  ZuraDuzav::destroyDashboard();
  ns::Ref<ZDNavigationController> content = showFullScreenDashboard();
  EXPECT_EQ(ZuraDuzav::getActiveNavigationController(), content.get());
  // The root controller's transition ends half a second later.
  EXPECT_TRUE(test_support::pumpMainRunLoopUntil([] { return ZuraDuzav::sharedInstance()->dashboardVisible(); }));
}

TEST_F(RequestRoad, AModalArrivingWhileTheDashboardShowsWaitsForItsDismissal) {
  showFullScreenDashboard();
  auto next = ZDNavigationController::navigationControllerWithRoot(ns::make<ui::ViewController>());
  ZuraDuzav::presentRootControllerWithModal(next);
  // The second controller is queued, not swapped in: the content on show stays as it was.
  EXPECT_NE(ZuraDuzav::getRootController()->contentController(), next.get());
  ZuraDuzav::dismissRootController();
  // The dismissal's transition ends half a second later; then the queued modal shows.
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] {
    // There may be no root controller for a while between the dismissal and the queued modal, so
    // null is tested before the content is read.
    return ZuraDuzav::getRootController() != nullptr && ZuraDuzav::getRootController()->contentController() == next.get();
  }));
}

class SecureRequestRoad : public RoadFixture {
 protected:
  SecureRequestRoad() : RoadFixture(standin::StandinServer::Transport::Https) {}
};

TEST_F(SecureRequestRoad, TheTestCertificateAuthorityWorksAndAnotherFailsWithAnUntrustedCertificate) {
  script("GET", "/tickers.xml", 200, kTwoUsers);
  ASSERT_TRUE(service_->getAction("tickers.xml", {}, recorder_->success(), recorder_->failure(), 0, nullptr));
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});

  standin::TestCertificates other;
  // Trust moves to an authority that did not issue the server's certificate, so the same call now
  // fails in the handshake.
  ns::URLConnection::setTrustedCertificatesFile(other.caFile());
  ASSERT_TRUE(service_->getAction("tickers.xml", {}, recorder_->success(), recorder_->failure(), 0, nullptr));
  // The calls were not cleared, so the success from the first half counts as one and the wait is
  // for the second.
  ASSERT_TRUE(waitForCaller(2));
  EXPECT_EQ(recorder_->calls.back(), "failure");
  ASSERT_TRUE(recorder_->lastLoader && recorder_->lastLoader->error());
  // -1202 is the URL loading system's code for a server certificate that is not trusted.
  EXPECT_EQ(recorder_->lastLoader->error()->code, -1202);
}

// A set-up that throws part way still leaves a tear-down that runs cleanly.
class RoadWithBadSettings : public RoadFixture {
 protected:
  // The exception is caught here, so the framework goes on to the test body and then to the
  // inherited tear-down, which meets a fixture only partly set up.
  void SetUp() override { EXPECT_THROW(RoadFixture::SetUp(), std::runtime_error); }
  // Throws when the base set-up asks for the settings.
  ns::Dictionary startUpSettings() const override { throw std::runtime_error("unreadable settings"); }
};

// A null recorder shows that the set-up stopped before making one; the tear-down that follows has
// to cope with that.
TEST_F(RoadWithBadSettings, TearsDownAfterASetUpThatThrew) { EXPECT_EQ(recorder_.get(), nullptr); }

}  // namespace
