// The Facebook web dialogs in the interface's web view, their pages served by the stand-in: login
// through the session proxy, success links only from the web host's pages, cancel and load errors,
// the permission and feed dialogs, appearing and making room for the keyboard, and tapped links.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/plat/system/ExternalBrowser.h"
#include "platform/plat/system/Log.h"
#include "platform/plat/time/ManualClock.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/Window.h"
#include "social/foundation/fbclient/FBLoginDialog.h"
#include "social/foundation/fbclient/FBPermissionDialog.h"
#include "social/foundation/fbclient/FBStreamDialog.h"
#include "tests/social/foundation/fbclient/FBTestSupport.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/RunLoopPump.h"

namespace {

using fb_test::FBFixture;
using fb_test::SessionRecorder;
using standin::RecordedRequest;
using standin::ScriptedReply;
using standin::StandinServer;
using test_support::pumpMainRunLoopUntil;

// Notes each outcome as a line of text, so that one comparison checks which calls came, in which
// order and how many. The link answer can be switched by a test.
class DialogRecorder final : public FBDialogDelegate {
 public:
  void dialogDidSucceed(FBDialog&) override { calls.push_back("succeeded"); }
  void dialogDidCancel(FBDialog&) override { calls.push_back("cancelled"); }
  void dialogDidFailWithError(FBDialog&, const ns::Error& error) override {
    calls.push_back("failed " + error.domain + " " + std::to_string(error.code));
  }
  bool dialogShouldOpenURLInExternalBrowser(FBDialog&, const ns::URL&) override { return openLinks; }
  std::vector<std::string> calls;
  bool openLinks = true;
};

class FBDialogTest : public FBFixture {
 protected:
  void SetUp() override {
    FBFixture::SetUp();
    pointHostsAt(server_.baseUrl());
    session_ = FBSession::sessionForApplicationWithProxy(
        "api-key", server_.baseUrl() + "fbconnect/get_session", &sessionRecorder_);
    window_ = ns::make<ui::Window>(ui::Rect::make(0, 0, 320, 480));
    window_->makeKeyAndVisible();
    // The list of animation blocks is shared by the process, and one test below compares it whole,
    // so blocks of earlier tests must go.
    ui::Animations::shared().clear();
  }
  // The browser handler, the status bar orientation and the screen size are process-wide. The
  // handler also captures locals of its test, so it may not outlive it.
  void TearDown() override {
    plat::ExternalBrowser::setHandler({});
    ui::StatusBar::shared().setOrientation(1, false);
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 20.0);
    window_.reset();
    session_.reset();
    FBFixture::TearDown();
  }

  // The title doubles as the sign that the page has loaded, which showAndLoad waits for, so a test
  // that loads two pages gives them different titles.
  void scriptPage(const std::string& method, const std::string& path, const std::string& title) {
    ScriptedReply reply;
    reply.method = method;
    reply.path = path;
    reply.requireSignature = false;
    reply.headers = {{"Content-Type", "text/html"}};
    reply.body = "<html><head><title>" + title + "</title></head><body><p>" + title +
                 "</p><a href=\"http://127.0.0.1:9/elsewhere\">away</a></body></html>";
    server_.scriptReply(reply);
  }
  // Shows the dialog and waits for its page.
  template <typename Dialog>
  void showAndLoad(Dialog& dialog, const std::string& title) {
    dialog.setDelegate(&dialogRecorder_);
    dialog.show();
    // A failed ASSERT leaves only this helper, not the calling test, so the test's later checks
    // run on even when the page did not load.
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return dialog.title() == title; })) << dialog.title();
  }
  // Gives the first request recorded for the path. A test that loads the same path twice gets the
  // earlier one.
  std::optional<RecordedRequest> request(const std::string& path) const {
    for (const RecordedRequest& recorded : server_.requests())
      if (recorded.path == path) return recorded;
    return std::nullopt;
  }
  static void post(const char* name) { ns::NotificationCenter::defaultCenter().postNotification(name); }

  StandinServer server_;
  SessionRecorder sessionRecorder_;
  DialogRecorder dialogRecorder_;
  ns::Ref<FBSession> session_;
  ns::Ref<ui::Window> window_;
};

TEST_F(FBDialogTest, LoginTokenBecomesASessionThroughTheProxy) {
  scriptPage("GET", "/login.php", "Log in");
  ScriptedReply session;
  // No method is set for this reply; the check further down establishes that the dialog asked with
  // GET.
  session.path = "/fbconnect/get_session";
  session.requireSignature = false;
  session.body =
      "<auth_getSession_response><uid>1234567890123</uid><session_key>sk</session_key><secret>sec</secret>"
      "<expires>1900000033</expires></auth_getSession_response>";
  server_.scriptReply(session);
  auto dialog = ns::make<FBLoginDialog>(session_.get());
  showAndLoad(*dialog, "Log in");
  const auto login = request("/login.php");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->parameters, (standin::NameValueList{{"fbconnect", "1"},
                                                       {"connect_display", "touch"},
                                                       {"api_key", "api-key"},
                                                       {"next", "fbconnect://success"}}));
  // The cookie header may hold more than this cookie, so only the part is looked for.
  EXPECT_NE(login->header("Cookie").value_or("").find("test_cookie=1"), std::string::npos);
  EXPECT_EQ(dialog->superview(), window_.get());

  // The token stands second in the query, so it must be found by name and not by position.
  EXPECT_TRUE(dialog->webView().clickLink("fbconnect://success?x=1&auth_token=T"));
  // The tap only starts the exchange. Success is reported after the proxy has answered, so the run
  // loop has to turn first.
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !dialogRecorder_.calls.empty(); }));
  EXPECT_EQ(dialogRecorder_.calls, std::vector<std::string>{"succeeded"});
  const auto proxy = request("/fbconnect/get_session");
  ASSERT_TRUE(proxy);
  EXPECT_EQ(proxy->method, "GET");
  // The token from the link is sent on to the proxy, together with the request for a session
  // secret, which the session then holds.
  EXPECT_EQ(proxy->parameters,
            (standin::NameValueList{{"auth_token", "T"}, {"generate_session_secret", "1"}}));
  EXPECT_TRUE(session_->isConnected());
  EXPECT_EQ(session_->uid(), 1234567890123ull);
  EXPECT_EQ(session_->sessionSecret(), "sec");
  EXPECT_EQ(session_->expirationDate(), ns::Date(1900000033.0)) << "read as a double, to the second";
  // The session's delegate is told once, with the uid, apart from the call the dialog makes to its
  // own delegate.
  EXPECT_EQ(sessionRecorder_.calls, std::vector<std::string>{"didLogin 1234567890123"});
  EXPECT_EQ(dialog->webView().pageScriptCalls().back(), "email.blur();");
  // Success is reported while the dialog is still in the window; it is removed only when its fade
  // has finished.
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return dialog->superview() == nullptr; })) << "fades out and leaves";
}

// Every get-session reply the dialog cannot use ends it as a failure, and the session's delegates then
// hear that the login did not happen; nothing is begun or stored. A usable one is the only success.
TEST_F(FBDialogTest, OnlyAUsableSessionLogsInAndEachSideHearsExactlyOneOutcome) {
  const auto reply = [](const std::string& fields) {
    return "<auth_getSession_response>" + fields + "</auth_getSession_response>";
  };
  const std::string key = "<session_key>sk</session_key>";
  const std::string secret = "<secret>sec</secret>";
  const std::string later = "<expires>4102444800</expires>";
  // The complete reply that the refused cases vary in one respect each, so a failure points at a
  // single field or condition.
  const std::string usable = reply("<uid>77</uid>" + key + secret + later);
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool logsIn;
  };
  // Some rows sit right at a limit: 18446744073709551616 is 2^64, one more than an unsigned 64-bit
  // uid can hold, and the cut of 5 characters leaves the end tag as "</auth_getSession_resp". An
  // expiry of 0 is accepted, while 1000000000 is in the past and refused.
  const Case cases[] = {
      {"usable", 200, usable, true},
      {"no expiry (0)", 200, reply("<uid>77</uid>" + key + secret + "<expires>0</expires>"), true},
      {"an HTML page", 200, "<html><head><title>Hi</title></head><body><p>uid 77</p></body></html>", false},
      {"another root", 200, "<session><uid>77</uid>" + key + secret + later + "</session>", false},
      {"not a success status", 500, usable, false},
      {"not well-formed (cut short)", 200, usable.substr(0, usable.size() - 5), false},
      {"no uid", 200, reply(key + secret + later), false},
      {"uid 0", 200, reply("<uid>0</uid>" + key + secret + later), false},
      {"uid not a number", 200, reply("<uid>x77</uid>" + key + secret + later), false},
      {"uid past 64 bits", 200, reply("<uid>18446744073709551616</uid>" + key + secret + later), false},
      {"uid not text", 200, reply("<uid><id>77</id></uid>" + key + secret + later), false},
      {"empty session key", 200, reply("<uid>77</uid><session_key></session_key>" + secret + later), false},
      {"no secret for a proxy session", 200, reply("<uid>77</uid>" + key + later), false},
      {"expired", 200, reply("<uid>77</uid>" + key + secret + "<expires>1000000000</expires>"), false},
      {"expiry not a number", 200, reply("<uid>77</uid>" + key + secret + "<expires>soon</expires>"), false},
      {"no expiry field", 200, reply("<uid>77</uid>" + key + secret), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The session is shared by all the cases, so the login of an earlier one must end first. The
    // recorders are cleared after it, so that nothing logout reports is counted for this case.
    session_->logout();
    sessionRecorder_.calls.clear();
    dialogRecorder_.calls.clear();
    scriptPage("GET", "/login.php", "Log in");
    ScriptedReply answer;
    answer.path = "/fbconnect/get_session";
    answer.requireSignature = false;
    answer.status = c.status;
    answer.body = c.body;
    server_.scriptReply(answer);
    auto dialog = ns::make<FBLoginDialog>(session_.get());
    showAndLoad(*dialog, "Log in");
    dialog->webView().clickLink("fbconnect://success?auth_token=T");
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !dialogRecorder_.calls.empty(); }));
    // The wait above ends at the first outcome. Draining the loop lets a second one arrive, which
    // the exact comparisons below would then catch.
    ns::RunLoop::main().runUntilIdle();
    if (c.logsIn) {
      EXPECT_EQ(dialogRecorder_.calls, std::vector<std::string>{"succeeded"});
      EXPECT_EQ(sessionRecorder_.calls, std::vector<std::string>{"didLogin 77"});
      EXPECT_TRUE(session_->isConnected());
    } else {
      ASSERT_EQ(dialogRecorder_.calls.size(), 1u);
      // Only the beginning is compared, because the domain and code depend on what was wrong with
      // the reply.
      EXPECT_TRUE(dialogRecorder_.calls[0].starts_with("failed ")) << dialogRecorder_.calls[0];
      EXPECT_EQ(sessionRecorder_.calls, std::vector<std::string>{"didNotLogin"});
      EXPECT_FALSE(session_->isConnected());
      // A session that was never begun has uid 0, which is also why a reply with uid 0 cannot be a
      // login.
      EXPECT_EQ(session_->uid(), 0u);
      // A refused reply must not leave a user id in the defaults either, where it would outlast
      // this session object.
      EXPECT_TRUE(ns::UserDefaults::standardUserDefaults().objectForKey(FBSession::kUserIdKey).isNull());
    }
  }
}

// A login page that sends the dialog on to another host, whose page then sends a success link with
// a token of its own, must not log the player in to that host's session: the dialog keeps every
// navigation but a tap on the web host, and takes a success link only from a page of the web host.
// The web host's own refresh or redirect to the success link still logs in.
TEST_F(FBDialogTest, ASuccessLinkCountsOnlyFromTheWebHostAndOnlyATapLeavesIt) {
  // A second server with its own base address plays the other host, and its request list shows
  // whether the dialog ever went there.
  StandinServer elsewhere;
  ScriptedReply granted = standin::unsignedGetReply(
      "/fbconnect/get_session", 200, {},
      "<auth_getSession_response><uid>77</uid><session_key>sk</session_key><secret>sec</secret>"
      "<expires>0</expires></auth_getSession_response>");
  // One reply serves every case. The proxy would therefore grant a session in the refused cases
  // too, so if none is asked for, the dialog itself held back.
  granted.repeat = true;
  server_.scriptReply(granted);
  // Builds a page that moves on by itself after the given seconds, a navigation that no tap has
  // caused.
  const auto refreshTo = [](const std::string& url, int seconds = 0) {
    return "<html><head><title>Log in</title><meta http-equiv=\"refresh\" content=\"" +
           std::to_string(seconds) + "; url=" + url + "\"></head></html>";
  };
  const standin::NameValueList html = {{"Content-Type", "text/html"}};
  // The two links carry different tokens, so the request to the proxy tells which link was
  // followed.
  const std::string evilLink = "fbconnect://success?auth_token=EVIL";
  const std::string goodLink = "fbconnect://success?auth_token=GOOD";
  struct Case {
    const char* name;
    std::function<void()> script;
    // After the page loads, the web host becomes another: the page shown is no longer of it.
    bool webHostMovesAway;
    const char* awaited;               // the log line that ends a refused case
    std::optional<std::string> token;  // the token logged in with, if any
  };
  // Two cases try to leave the web host, by a redirect and by a refresh, and one sends the link
  // from a page that has ceased to belong to the web host. The last two do the same kinds of
  // navigation from the web host itself and must log in.
  const Case cases[] = {
      {"the login page redirects to another host whose page sends a success link",
       [&] {
         server_.scriptReply(
             standin::unsignedGetReply("/login.php", 302, {{"Location", elsewhere.baseUrl() + "evil"}}, ""));
         elsewhere.scriptReply(standin::unsignedGetReply("/evil", 200, html, refreshTo(evilLink)));
       },
       false, "FBDialog: the page may not take the dialog to ", std::nullopt},
      {"the login page refreshes to another host whose page sends a success link",
       [&] {
         server_.scriptReply(
             standin::unsignedGetReply("/login.php", 200, html, refreshTo(elsewhere.baseUrl() + "evil")));
         elsewhere.scriptReply(standin::unsignedGetReply("/evil", 200, html, refreshTo(evilLink)));
       },
       false, "FBDialog: the page may not take the dialog to ", std::nullopt},
      {"a page not of the web host sends a success link",
       [&] {
         server_.scriptReply(standin::unsignedGetReply("/login.php", 200, html, refreshTo(evilLink, 1)));
       },
       true, "FBDialog: a page not of the web host sent ", std::nullopt},
      {"the web host's page refreshes to a success link",
       [&] { server_.scriptReply(standin::unsignedGetReply("/login.php", 200, html, refreshTo(goodLink))); },
       false, nullptr, "GOOD"},
      {"the web host redirects to a success link",
       [&] {
         server_.scriptReply(standin::unsignedGetReply("/login.php", 302, {{"Location", goodLink}}, ""));
       },
       false, nullptr, "GOOD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case in which the web host moves away leaves the hosts pointing elsewhere, so they are
    // set back each time.
    pointHostsAt(server_.baseUrl());
    session_->logout();
    sessionRecorder_.calls.clear();
    dialogRecorder_.calls.clear();
    // Without this the token list below would also hold requests of earlier cases.
    server_.clearRequests();
    elsewhere.clearRequests();
    c.script();
    std::vector<std::string> lines;
    // The sink is declared after the lines it writes to, so it is destroyed first and cannot write
    // to a vector that is gone.
    plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) { lines.emplace_back(line); });
    // Null text never matches, so the cases that log in wait for the delegate call alone.
    const auto logged = [&](const char* text) {
      return text != nullptr && std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
               return line.find(text) != std::string::npos;
             });
    };
    auto dialog = ns::make<FBLoginDialog>(session_.get());
    dialog->setDelegate(&dialogRecorder_);
    dialog->show();
    if (c.webHostMovesAway) {
      ASSERT_TRUE(pumpMainRunLoopUntil([&] { return dialog->title() == "Log in"; }));
      // Has to happen after the page has loaded and before its refresh fires, which is why that
      // page waits 1 second.
      pointHostsAt(elsewhere.baseUrl());
    }
    // A refused navigation makes no call to the delegate, so the log line is the only sign that it
    // has been dealt with.
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !dialogRecorder_.calls.empty() || logged(c.awaited); }));
    std::vector<std::string> tokens;
    for (const RecordedRequest& recorded : server_.requests())
      if (recorded.path == "/fbconnect/get_session")
        tokens.push_back(recorded.parameter("auth_token").value_or(""));
    if (c.token) {
      EXPECT_EQ(tokens, std::vector<std::string>{*c.token});
      EXPECT_EQ(dialogRecorder_.calls, std::vector<std::string>{"succeeded"});
      EXPECT_EQ(sessionRecorder_.calls, std::vector<std::string>{"didLogin 77"});
    } else {
      EXPECT_TRUE(tokens.empty()) << "no session asked for";
      EXPECT_TRUE(dialogRecorder_.calls.empty());
      EXPECT_FALSE(session_->isConnected());
      EXPECT_TRUE(elsewhere.requests().empty()) << "the dialog never went there";
      // A refusal leaves the dialog on the screen, so it is taken down before the next case shows
      // its own.
      dialog->dismissWithSuccess(false, false);
    }
  }
}

TEST_F(FBDialogTest, SuccessURLTokenSearch) {
  // An empty token is not the same as none: "auth_token=" gives an empty string, a link without
  // the name gives nullopt. The value ends at the next "&", so "auth_token=T&y=2" gives "T".
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"fbconnect://success?auth_token=abc", "abc"}, {"fbconnect://success?x=1&auth_token=T&y=2", "T"},
      {"fbconnect://success?auth_token=", ""},       {"fbconnect://success?x=1", std::nullopt},
      {"fbconnect://success", std::nullopt},
  };
  for (const auto& [url, token] : cases) {
    SCOPED_TRACE(url);
    EXPECT_EQ(FBLoginDialog::authTokenInURL(*ns::URL::URLWithString(url)), token);
  }
}

TEST_F(FBDialogTest, CancelLinkCancelsAndTellsTheSessionTheLoginDidNotHappen) {
  scriptPage("GET", "/login.php", "Log in");
  auto dialog = ns::make<FBLoginDialog>(session_.get());
  showAndLoad(*dialog, "Log in");
  EXPECT_TRUE(dialog->webView().clickLink("fbconnect:cancel"));
  // Checked without running the loop: cancelling reports to both delegates before clickLink
  // returns.
  EXPECT_EQ(dialogRecorder_.calls, std::vector<std::string>{"cancelled"});
  EXPECT_EQ(sessionRecorder_.calls, std::vector<std::string>{"didNotLogin"});
}

TEST_F(FBDialogTest, DismissalStopsThePageStillLoading) {
  ScriptedReply slow;
  slow.path = "/login.php";
  slow.requireSignature = false;
  // The delay keeps the page loading while the dialog is cancelled.
  slow.delaySeconds = 1;
  slow.body = "<html><head><title>Late</title></head></html>";
  server_.scriptReply(slow);
  auto dialog = ns::make<FBLoginDialog>(session_.get());
  dialog->setDelegate(&dialogRecorder_);
  dialog->show();
  ASSERT_TRUE(dialog->webView().isLoading());
  dialog->cancel();
  EXPECT_FALSE(dialog->webView().isLoading());
  // Lets any callback of the stopped load come through; a failure reported after the cancel would
  // show up as a second call.
  ns::RunLoop::main().runUntilIdle();
  EXPECT_EQ(dialogRecorder_.calls, std::vector<std::string>{"cancelled"});
}

// The login page gets the client's request deadline: one that trickles on ends the dialog as a
// failed load instead of keeping it loading for as long as it trickles.
TEST_F(FBDialogTest, ALoginPageTricklingPastTheRequestDeadlineFailsTheDialog) {
  // Set before the dialog is made and shown, so that the page's load starts under this deadline.
  ZDSettings::Instance()->setSetting(1.5, "request-deadline");
  ScriptedReply trickling;
  trickling.path = "/login.php";
  trickling.requireSignature = false;
  trickling.headers = {{"Content-Type", "text/html"}};
  trickling.body =
      "<html><head><title>Log in</title></head><body>" + std::string(400, ' ') + "</body></html>";
  // Data keeps arriving every 0.1 s, so a limit on silence alone would not end the load; only one
  // on the whole request does.
  trickling.trickleSeconds = 0.1;  // 40 s in all
  server_.scriptReply(trickling);
  auto dialog = ns::make<FBLoginDialog>(session_.get());
  dialog->setDelegate(&dialogRecorder_);
  dialog->show();
  // The 20 s limit lies between the 1.5 s deadline and the roughly 40 s the page needs, so waiting
  // for the page to finish would fail here.
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !dialogRecorder_.calls.empty(); }, std::chrono::seconds(20)));
  // -1001 is the URL loading system's code for a timed-out request.
  EXPECT_EQ(dialogRecorder_.calls, std::vector<std::string>{"failed NSURLErrorDomain -1001"});
  EXPECT_FALSE(dialog->webView().isLoading());
}

TEST_F(FBDialogTest, OnlyAnInterruptedFrameLoadIsIgnored) {
  struct Case {
    ns::Error error;
    std::vector<std::string> calls;
  };
  // Both domain and code must match for an error to be ignored: code 102 in another domain fails
  // the dialog, and so does another code in the WebKit domain.
  const Case cases[] = {
      {{"WebKitErrorDomain", 102, "Frame load interrupted"}, {}},
      {{"WebKitErrorDomain", -1100, "no file"}, {"failed WebKitErrorDomain -1100"}},
      {{"NSURLErrorDomain", 102, "other"}, {"failed NSURLErrorDomain 102"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error.domain + std::to_string(c.error.code));
    scriptPage("GET", "/login.php", "Log in");
    dialogRecorder_.calls.clear();
    auto dialog = ns::make<FBLoginDialog>(session_.get());
    showAndLoad(*dialog, "Log in");
    // The error is handed directly to the delegate method on a page that has loaded well, so the
    // outcome depends on the error alone.
    static_cast<ui::WebViewDelegate&>(*dialog).webViewDidFailLoadWithError(dialog->webView(), c.error);
    EXPECT_EQ(dialogRecorder_.calls, c.calls);
    // An ignored error leaves the dialog open, so it is closed here; the others have ended it
    // already.
    if (c.calls.empty()) dialog->dismissWithSuccess(false, false);
  }
}

TEST_F(FBDialogTest, PermissionSucceedsOrGoesOnToLoginForOfflineAccess) {
  // The permission page is asked for with the session key, so the session must have begun before
  // the dialog loads.
  session_->begin(5, "sk", "sec", std::nullopt);
  scriptPage("GET", "/connect/prompt_permission.php", "Allow");
  auto publish = ns::make<FBPermissionDialog>(session_.get());
  // The permission goes out as ext_perm in the page request, so it is set before the dialog is
  // shown.
  publish->setPermission("publish_stream");
  showAndLoad(*publish, "Allow");
  const auto asked = request("/connect/prompt_permission.php");
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->parameters, (standin::NameValueList{{"display", "touch"},
                                                       {"api_key", "api-key"},
                                                       {"session_key", "sk"},
                                                       {"ext_perm", "publish_stream"},
                                                       {"next", "fbconnect:success"},
                                                       {"cancel", "fbconnect:cancel"}}));
  // This success link carries no token and needs no exchange, so the outcome is there at once.
  publish->webView().clickLink("fbconnect:success");
  EXPECT_EQ(dialogRecorder_.calls, std::vector<std::string>{"succeeded"});

  dialogRecorder_.calls.clear();
  // A title other than the first page's, and replies for both pages queued now, because the dialog
  // goes on from one to the other.
  scriptPage("GET", "/connect/prompt_permission.php", "Allow offline");
  scriptPage("GET", "/login.php", "Log in");
  auto offline = ns::make<FBPermissionDialog>(session_.get());
  offline->setPermission("offline_access");
  showAndLoad(*offline, "Allow offline");
  // The manual clock starts at the loop's present time, so installing it makes no jump and time
  // moves only by the steps below.
  ns::RunLoop::main().setClock(std::make_shared<plat::ManualClock>(ns::RunLoop::main().now()));
  offline->webView().clickLink("fbconnect:success");
  // With offline access the success link is not the end: nothing is reported, and the dialog turns
  // to the login page.
  EXPECT_TRUE(dialogRecorder_.calls.empty());
  const std::string loginPage = server_.baseUrl() + "login.php?";
  // The two steps straddle the delay: at 0.009 s the login page must not be loading yet, at 0.011
  // s it must be.
  ns::RunLoop::main().advanceClock(0.009);
  EXPECT_FALSE(offline->loadingURL().value_or("").starts_with(loginPage));
  ns::RunLoop::main().advanceClock(0.002);
  EXPECT_TRUE(offline->loadingURL().value_or("").starts_with(loginPage))
      << "the login page loads 0.01 s later";
  // The ordinary clock comes back before the wait, since the page now has to arrive from the
  // server in real time.
  ns::RunLoop::main().setClock(nullptr);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return offline->title() == "Log in"; }));
  offline->dismissWithSuccess(false, false);
}

TEST_F(FBDialogTest, FeedDialogPostsItsNineFields) {
  session_->begin(5, "sk", "sec", std::nullopt);
  scriptPage("POST", "/connect/prompt_feed.php", "Publish");
  auto feed = ns::make<FBStreamDialog>(session_.get());
  // Two of the dialog's texts are set and two are left alone, so the check below covers both
  // kinds.
  feed->setAttachment("{\"name\":\"goal\"}");
  feed->setTargetId("77");
  showAndLoad(*feed, "Publish");
  const auto posted = request("/connect/prompt_feed.php");
  ASSERT_TRUE(posted);
  // Only the display mode travels in the query, and the nine fields are compared apart from it.
  // Fields never set, such as action_links, are still sent, as empty text.
  EXPECT_EQ(posted->query, "display=touch");
  EXPECT_EQ(posted->parameters, (standin::NameValueList{{"api_key", "api-key"},
                                                        {"session_key", "sk"},
                                                        {"preview", "1"},
                                                        {"callback", "fbconnect:success"},
                                                        {"cancel", "fbconnect:cancel"},
                                                        {"attachment", "{\"name\":\"goal\"}"},
                                                        {"action_links", ""},
                                                        {"target_id", "77"},
                                                        {"user_message_prompt", ""}}));
  feed->dismissWithSuccess(false, false);
}

TEST_F(FBDialogTest, AppearsWithABounceAndMakesRoomForTheKeyboardInLandscapeOnAPhone) {
  scriptPage("GET", "/login.php", "Log in");
  // Orientation 3 goes with a turn of 1.5 pi, which the transforms below are built on. It is set
  // before the dialog is made, which takes its size and turn from it.
  ui::StatusBar::shared().setOrientation(3, false);
  // Installed before the dialog is shown, so that the steps of the bounce wait for the test to
  // move time on.
  auto clock = std::make_shared<plat::ManualClock>(ns::RunLoop::main().now());
  ns::RunLoop::main().setClock(clock);
  auto dialog = ns::make<FBLoginDialog>(session_.get());
  dialog->show();
  const ui::AffineTransform turn = ui::AffineTransform::makeRotation(std::numbers::pi * 1.5);
  // The screen is 320 by 480 with a status bar of 20. The long side gives 480 - 20 - 20 = 440 and
  // the short side 320 - 20 = 300.
  EXPECT_EQ(dialog->bounds().size, (ui::Size{440, 300})) << "landscape swaps width and height";
  // The transform takes a block's final value as soon as the block begins, so each scale is
  // checked first. Moving the clock by that block's duration then ends it and starts the next.
  for (double scale : {1.1, 0.9, 1.0}) {
    const auto& blocks = ui::Animations::shared().blocks();
    ASSERT_FALSE(blocks.empty());
    // The bounce scales on top of the orientation's turn; a plain scale would set the dialog
    // upright in landscape.
    EXPECT_EQ(dialog->transform(), turn.scaled(scale, scale)) << blocks.back().name;
    ns::RunLoop::main().advanceClock(blocks.back().duration);
  }
  std::vector<double> durations;
  for (const auto& block : ui::Animations::shared().blocks()) durations.push_back(block.duration);
  // Comparing the whole list also shows that no further block followed the third.
  EXPECT_EQ(durations, (std::vector<double>{0.2, 0.15, 0.15}));
  ns::RunLoop::main().setClock(nullptr);

  const ui::Rect before = dialog->webView().frame();
  const double title = dialog->titleLabel().frame().size.height;
  post(ui::Keyboard::kWillShowNotification);
  const ui::Rect shown = dialog->webView().frame();
  // The web view grows evenly about its centre: 20 on each side across, and the title's height
  // plus 20 at both top and bottom. With a title 30 high, it would start 50 higher and be 100
  // taller.
  EXPECT_EQ(shown.origin.x, before.origin.x - 20);
  EXPECT_EQ(shown.size.width, before.size.width + 40);
  EXPECT_EQ(shown.origin.y, before.origin.y - title - 20);
  EXPECT_EQ(shown.size.height, before.size.height + 2 * (title + 20));
  post(ui::Keyboard::kWillHideNotification);
  // Hiding must undo the change exactly, or the view would drift with every showing of the
  // keyboard.
  EXPECT_EQ(dialog->webView().frame(), before);
  dialog->dismissWithSuccess(false, false);
}

TEST_F(FBDialogTest, ATabletKeepsTheWebViewWhenTheKeyboardShows) {
  scriptPage("GET", "/login.php", "Log in");
  // The larger screen is what makes this a tablet for the dialog, so it is set before the dialog
  // is made. TearDown restores the phone's size.
  ui::Screen::mainScreen().configure(ui::Size{768, 1024}, 1.0, 20.0);
  ui::StatusBar::shared().setOrientation(3, false);
  auto dialog = ns::make<FBLoginDialog>(session_.get());
  dialog->show();
  // In numbers: 0.6 * 1004 = 602.4, rounded down to 602, less 20 is 582; 0.6 * 768 = 460.8 gives
  // 460 and then 440. The 1004 is the height of 1024 without the status bar.
  EXPECT_EQ(dialog->bounds().size, (ui::Size{std::floor(0.6 * 1004) - 20, std::floor(0.6 * 768) - 20}))
      << "0.6 of the screen, turned";
  const ui::Rect before = dialog->webView().frame();
  post(ui::Keyboard::kWillShowNotification);
  // Same orientation and same notification as in the phone test, so the screen size alone decides
  // that nothing moves.
  EXPECT_EQ(dialog->webView().frame(), before);
  dialog->dismissWithSuccess(false, false);
}

TEST_F(FBDialogTest, ATappedLinkOpensOutsideUnlessTheDelegateSaysNo) {
  std::vector<std::string> opened;
  // Takes the place of a real browser and reports that the address was opened.
  plat::ExternalBrowser::setHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  scriptPage("GET", "/login.php", "Log in");
  auto dialog = ns::make<FBLoginDialog>(session_.get());
  showAndLoad(*dialog, "Log in");
  dialog->webView().clickLink("http://127.0.0.1:9/elsewhere");
  // The delegate is asked at each tap, so changing its answer works on a dialog already shown. The
  // second address differs from the first, so the list shows which one was let through.
  dialogRecorder_.openLinks = false;
  dialog->webView().clickLink("http://127.0.0.1:9/other");
  EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1:9/elsewhere"});
  // A refused link is dropped altogether: it goes neither to the browser nor into the dialog's own
  // web view.
  EXPECT_FALSE(dialog->webView().isLoading()) << "not loaded in the dialog";
  dialog->dismissWithSuccess(false, false);
}

}  // namespace
