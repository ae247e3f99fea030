// Redirects followed hop by hop, and the web view's navigation reports, against the service
// stand-in's scripted replies and local files: the document each navigation comes from, what a page
// from outside may reach (schemes read without case), files that never end, pages that trickle past
// the request deadline, hostile pages read away from the main thread, refreshes in a row, and
// addresses logged without their secrets.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ns/net/URLConnection.h"
#include "platform/ns/net/URLError.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/ViewRenderer.h"
#include "platform/ui/webview/RedirectFollower.h"
#include "platform/ui/webview/WebView.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/RunLoopPump.h"

namespace {

using test_support::pumpMainRunLoopUntil;

standin::ScriptedReply Redirect(const std::string& path, const std::string& location, int status = 302) {
  standin::ScriptedReply reply;
  reply.path = path;
  reply.status = status;
  reply.headers = {{"Location", location}};
  reply.requireSignature = false;
  return reply;
}

standin::ScriptedReply Page(const std::string& path, const std::string& body) {
  standin::ScriptedReply reply;
  reply.path = path;
  reply.headers = {{"Content-Type", "text/html"}};
  reply.body = body;
  reply.requireSignature = false;
  return reply;
}

// Records a follower's reports; refuses hops to URLs containing `refuse`.
class FollowerRecorder : public ns::Object, public ui::RedirectFollowerDelegate {
 public:
  bool redirectFollowerShouldFollow(ui::RedirectFollower&, const ns::URL& target) override {
    hops.push_back(target.absoluteString());
    return refuse.empty() || target.absoluteString().find(refuse) == std::string::npos;
  }
  void redirectFollowerDidReceiveData(ui::RedirectFollower&, const ns::Data& data) override {
    body += data.text();
  }
  void redirectFollowerDidFinish(ui::RedirectFollower& follower) override {
    done = true;
    finalURL = follower.currentURL()->absoluteString();
  }
  void redirectFollowerDidFail(ui::RedirectFollower&, const ns::Error& failure) override {
    done = true;
    error = failure;
  }
  std::string refuse;
  std::vector<std::string> hops;
  std::string body, finalURL;
  std::optional<ns::Error> error;
  bool done = false;
};

ns::URLRequest RequestFor(const std::string& url) { return ns::URLRequest(ns::URL::URLWithString(url)); }

TEST(RedirectFollowerTest, EachHopIsSeenAndTheLastReplyDelivered) {
  standin::StandinServer server;
  const std::string base = server.baseUrl();
  server.scriptReply(Redirect("/start", base + "middle"));
  server.scriptReply(Redirect("/middle", "/end", 303));  // relative Location
  server.scriptReply(Page("/end", "landed"));
  auto recorder = ns::make<FollowerRecorder>();
  auto follower = ui::RedirectFollower::start(RequestFor(base + "start"), recorder.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder->done; }));
  EXPECT_FALSE(recorder->error);
  EXPECT_EQ(recorder->hops, (std::vector<std::string>{base + "middle", base + "end"}));
  EXPECT_EQ(recorder->finalURL, base + "end");
  EXPECT_EQ(recorder->body, "landed");
  EXPECT_EQ(follower->redirectCount(), 2);
}

TEST(RedirectFollowerTest, ALinkOnlyTheSystemOpensEndsTheChainThere) {
  standin::StandinServer server;
  server.scriptReply(Redirect("/app", "itms-apps://store.example/app/42"));
  auto recorder = ns::make<FollowerRecorder>();
  ui::RedirectFollower::start(RequestFor(server.baseUrl() + "app"), recorder.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder->done; }));
  EXPECT_FALSE(recorder->error);
  EXPECT_EQ(recorder->finalURL, "itms-apps://store.example/app/42");
}

TEST(RedirectFollowerTest, StopsAfterSixteenHopsAndWhenRefused) {
  standin::StandinServer server;
  standin::ScriptedReply loop = Redirect("/loop", server.baseUrl() + "loop");
  loop.repeat = true;
  server.scriptReply(loop);
  auto endless = ns::make<FollowerRecorder>();
  ui::RedirectFollower::start(RequestFor(server.baseUrl() + "loop"), endless.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return endless->done; }));
  ASSERT_TRUE(endless->error);
  EXPECT_EQ(endless->error->code, ns::URLErrorHTTPTooManyRedirects);
  EXPECT_EQ(endless->hops.size(), 16u);

  auto refusing = ns::make<FollowerRecorder>();
  refusing->refuse = "loop";
  ui::RedirectFollower::start(RequestFor(server.baseUrl() + "loop"), refusing.get());
  EXPECT_TRUE(pumpMainRunLoopUntil([&] { return !refusing->hops.empty(); }));
  ns::RunLoop::main().waitAndRunOnce(0.2);
  EXPECT_FALSE(refusing->done);  // a refused hop ends the load without a report
}

TEST(RedirectFollowerTest, NeverLeavesHttpsForHttp) {
  standin::StandinServer plain;
  standin::ScriptedReply downgraded = Page("/downgraded", "should not load");
  downgraded.repeat = true;
  plain.scriptReply(downgraded);
  standin::StandinServer secure(standin::StandinServer::Transport::Https);
  ns::URLConnection::setTrustedCertificatesFile(secure.caFile());
  for (const char* http : {"http", "HTTP"}) {
    SCOPED_TRACE(http);
    secure.scriptReply(Redirect("/secure", http + plain.baseUrl().substr(4) + "downgraded"));
    auto recorder = ns::make<FollowerRecorder>();
    ui::RedirectFollower::start(RequestFor(secure.baseUrl() + "secure"), recorder.get());
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder->done; }));
    ASSERT_TRUE(recorder->error);
    EXPECT_EQ(recorder->error->code, ns::URLErrorUnsupportedURL);
    EXPECT_TRUE(recorder->hops.empty());
    EXPECT_TRUE(plain.requests().empty());
  }
  ns::URLConnection::setTrustedCertificatesFile("");
}

// The request's deadline holds for the chain: each hop answers within it, but together they pass it,
// and the hop that would start after the deadline is never asked for.
TEST(RedirectFollowerTest, TheRequestsDeadlineBoundsTheWholeChain) {
  standin::StandinServer server;
  for (const auto& [from, to] : {std::pair("/a", "b"), std::pair("/b", "c"), std::pair("/c", "page")}) {
    standin::ScriptedReply hop = Redirect(from, to);
    hop.delaySeconds = 1.5;
    server.scriptReply(hop);
  }
  server.scriptReply(Page("/page", "landed"));
  ns::URLRequest request = RequestFor(server.baseUrl() + "a");
  request.setDeadlineInterval(2.0);
  auto recorder = ns::make<FollowerRecorder>();
  ui::RedirectFollower::start(request, recorder.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder->done; }, std::chrono::seconds(20)));
  ASSERT_TRUE(recorder->error);
  EXPECT_EQ(recorder->error->code, ns::URLErrorTimedOut);
  std::vector<std::string> asked;
  for (const standin::RecordedRequest& recorded : server.requests()) asked.push_back(recorded.path);
  EXPECT_EQ(asked, (std::vector<std::string>{"/a", "/b"}));
}

// Records a web view's reports; refuses navigations to URLs containing `refuse`.
class WebRecorder : public ui::WebViewDelegate {
 public:
  bool webViewShouldStartLoadWithRequest(ui::WebView& web, const ns::URLRequest& request,
                                         ui::WebViewNavigationType type) override {
    journal.push_back("ask " + request.url()->absoluteString() + " " +
                      std::to_string(static_cast<int>(type)));
    sources.push_back(web.requestingDocumentURL() ? web.requestingDocumentURL()->absoluteString()
                                                  : "the game");
    return refuse.empty() || request.url()->absoluteString().find(refuse) == std::string::npos;
  }
  void webViewDidStartLoad(ui::WebView&) override { journal.push_back("start"); }
  void webViewDidFinishLoad(ui::WebView&) override {
    journal.push_back("finish");
    settled = true;
  }
  void webViewDidFailLoadWithError(ui::WebView&, const ns::Error& error) override {
    journal.push_back("fail " + std::to_string(error.code));
    errors.push_back(error);
    settled = true;
  }
  std::string refuse;
  std::vector<std::string> journal;
  // The document each navigation asked about came from.
  std::vector<std::string> sources;
  std::vector<ns::Error> errors;
  bool settled = false;
};

// Leaves the view without its delegate and stops its load, whatever way a test ends: a load still
// under way keeps the view alive past the test's recorder.
class Detached {
 public:
  explicit Detached(ui::WebView& web) : web_(web) {}
  ~Detached() {
    web_.setDelegate(nullptr);
    web_.stopLoading();
  }
  Detached(const Detached&) = delete;
  Detached& operator=(const Detached&) = delete;

 private:
  ui::WebView& web_;
};

TEST(WebViewTest, LoadsPagesAsksBeforeEveryHopAndEndsARefusedOneWith102) {
  standin::StandinServer server;
  const std::string base = server.baseUrl();
  server.scriptReply(Page("/games", "<a href=\"moved\">more</a>"));
  server.scriptReply(Redirect("/moved", base + "blocked"));
  auto web = ns::make<ui::WebView>();
  WebRecorder recorder;
  web->setDelegate(&recorder);

  web->loadRequest(RequestFor(base + "games"));
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }));
  EXPECT_EQ(recorder.journal, (std::vector<std::string>{"ask " + base + "games 5", "start", "finish"}));
  EXPECT_EQ(web->pageContent().text(), "<a href=\"moved\">more</a>");

  recorder.journal.clear();
  recorder.settled = false;
  recorder.refuse = "blocked";
  ASSERT_TRUE(web->clickLink("moved"));
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }));
  EXPECT_EQ(recorder.journal, (std::vector<std::string>{"ask " + base + "moved 0", "start",
                                                        "ask " + base + "blocked 5", "fail 102"}));
  EXPECT_EQ(web->pageURL()->absoluteString(), base + "games");  // the old page stays

  recorder.journal.clear();
  web->clickLink(base + "blocked");  // refused before it starts: nothing happens
  EXPECT_EQ(recorder.journal, std::vector<std::string>{"ask " + base + "blocked 0"});
  EXPECT_FALSE(web->isLoading());
}

TEST(WebViewTest, FileUrlsAndUnreachableServers) {
  const std::filesystem::path folder = std::filesystem::path(TEST_BINARY_DIR) / "web view test";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "offline.html") << "offline page";
  auto web = ns::make<ui::WebView>();
  WebRecorder recorder;
  web->setDelegate(&recorder);

  std::string fileURL = "file://";
  for (char c : (folder / "offline.html").string())
    fileURL += c == ' ' ? std::string("%20") : std::string(1, c);
  web->loadRequest(RequestFor(fileURL));
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }));
  EXPECT_EQ(recorder.journal.back(), "finish");
  EXPECT_EQ(web->pageContent().text(), "offline page");

  struct Case {
    std::string url;
    int code;
  };
  for (const Case& c : {Case{"file:///nonexistent/page.html", ui::WebView::kErrorFileDoesNotExist},
                        Case{"http://127.0.0.1:1/", ns::URLErrorCannotConnectToHost},
                        Case{"gopher://127.0.0.1/", ns::URLErrorUnsupportedURL}}) {
    recorder.settled = false;
    web->loadRequest(RequestFor(c.url));
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }));
    EXPECT_EQ(recorder.journal.back(), "fail " + std::to_string(c.code)) << c.url;
  }
  EXPECT_EQ(web->pageContent().text(), "offline page");
}

TEST(WebViewTest, AReplyWithAnErrorStatusFailsTheLoadAndTheServersTextIsNeverShown) {
  standin::StandinServer server;
  const std::string base = server.baseUrl();
  server.scriptReply(Page("/help", "the help page"));
  standin::ScriptedReply broken = Page("/broken", "<p>Internal Server Error</p>");
  broken.status = 500;
  server.scriptReply(broken);
  standin::ScriptedReply missing = Page("/missing", "<p>Not Found</p>");
  missing.status = 404;
  server.scriptReply(missing);
  auto web = ns::make<ui::WebView>();
  WebRecorder recorder;
  web->setDelegate(&recorder);
  web->loadRequest(RequestFor(base + "help"));
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }));

  // The error page shows the description: what the status means to a player, not its number.
  const std::pair<std::string, std::string> failures[] = {
      {"missing", "The server does not offer this, so trying again will not help."},
      {"broken", "The server ran into a problem. Please try again later."}};
  for (const auto& [path, description] : failures) {
    recorder.settled = false;
    web->loadRequest(RequestFor(base + path));
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; })) << path;
    EXPECT_EQ(recorder.journal.back(), "fail " + std::to_string(ns::URLErrorBadServerResponse)) << path;
    EXPECT_EQ(recorder.errors.back().localizedDescription, description) << path;
    EXPECT_EQ(web->pageContent().text(), "the help page") << path;
    EXPECT_EQ(web->pageURL()->absoluteString(), base + "help") << path;
  }
}

TEST(WebViewTest, ARedirectChainAMetaRefreshAndATappedLinkReachTheDelegateWithTheirTypes) {
  standin::StandinServer server;
  const std::string base = server.baseUrl();
  server.scriptReply(Redirect("/start", base + "hop"));
  server.scriptReply(Redirect("/hop", base + "page", 301));
  server.scriptReply(Page("/page",
                          "<html><head><meta http-equiv=\"Refresh\" content=\"0; url=zuraduzav:pop\"></head>"
                          "<body><a href=\"next\">Next</a></body></html>"));
  auto web = ns::make<ui::WebView>();
  WebRecorder recorder;
  recorder.refuse = "zuraduzav";
  web->setDelegate(&recorder);
  web->loadRequest(RequestFor(base + "start"));
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.journal.size() >= 6; }));
  ns::RunLoop::main().waitAndRunOnce(0.1);
  // Types: 5 other (the load, each hop and the refresh), 0 a tapped link.
  EXPECT_EQ(recorder.journal,
            (std::vector<std::string>{"ask " + base + "start 5", "start", "ask " + base + "hop 5",
                                      "ask " + base + "page 5", "finish", "ask zuraduzav:pop 5"}));
  EXPECT_EQ(recorder.sources,
            (std::vector<std::string>{"the game", base + "start", base + "hop", base + "page"}))
      << "a hop comes from the address that answered with the redirect, a refresh from its page";
  EXPECT_EQ(web->pageURL()->absoluteString(), base + "page");
  EXPECT_FALSE(web->isLoading()) << "a refused refresh just does not happen";
  ASSERT_EQ(web->document().links().size(), 1u);
  web->setDelegate(nullptr);
  recorder.journal.clear();
  web->setDelegate(&recorder);
  recorder.sources.clear();
  ASSERT_TRUE(web->clickLink(web->document().links()[0].href));
  EXPECT_EQ(recorder.journal.front(), "ask " + base + "next 0");
  EXPECT_EQ(recorder.sources, std::vector<std::string>{base + "page"});
  EXPECT_FALSE(web->requestingDocumentURL()) << "only while the delegate is asked";
  web->stopLoading();
}

TEST(WebViewTest, StoppingOrReplacingALoadEndsItWithMinus999) {
  standin::StandinServer server;
  const std::string base = server.baseUrl();
  standin::ScriptedReply slow = Page("/slow", "late");
  slow.delaySeconds = 1.0;
  slow.repeat = true;
  server.scriptReply(slow);
  auto web = ns::make<ui::WebView>();
  WebRecorder recorder;
  web->setDelegate(&recorder);

  web->loadRequest(RequestFor(base + "slow"));
  web->stopLoading();
  web->stopLoading();  // nothing under way: no second report
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }));
  EXPECT_EQ(recorder.journal, (std::vector<std::string>{"ask " + base + "slow 5", "start", "fail -999"}));

  recorder.journal.clear();
  recorder.settled = false;
  web->loadRequest(RequestFor(base + "slow"));
  web->loadHTMLString("<p>instead</p>", std::nullopt);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.journal.size() >= 6; }));
  ns::RunLoop::main().waitAndRunOnce(1.2);
  EXPECT_EQ(recorder.journal,
            (std::vector<std::string>{"ask " + base + "slow 5", "start", "ask about:blank 5", "start",
                                      "fail -999", "finish"}));
  EXPECT_EQ(web->document().paragraphs().front().text, "instead");
}

// A page whose bytes keep coming, a few a second, fails with a time-out once the view's request
// deadline has passed, however the view reached it.
TEST(WebViewTest, APageTricklingPastTheRequestDeadlineFailsWithATimeOut) {
  standin::StandinServer server;
  const std::string base = server.baseUrl();
  standin::ScriptedReply trickling = Page("/trickle", "<p>" + std::string(400, 'a') + "</p>");
  trickling.trickleSeconds = 0.1;  // 40 s in all
  trickling.repeat = true;
  server.scriptReply(trickling);
  standin::ScriptedReply start = Page("/start", "<a href=\"trickle\">slow</a>");
  start.repeat = true;
  server.scriptReply(start);
  standin::ScriptedReply hop = Redirect("/hop", "trickle");
  hop.repeat = true;
  server.scriptReply(hop);
  struct Case {
    const char* name;
    std::function<void(ui::WebView&)> reach;
  };
  const Case cases[] = {
      {"loaded by the game", [&](ui::WebView& web) { web.loadRequest(RequestFor(base + "trickle")); }},
      {"a tapped link", [&](ui::WebView& web) { web.clickLink("trickle"); }},
      {"the end of a redirect", [&](ui::WebView& web) { web.loadRequest(RequestFor(base + "hop")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto web = ns::make<ui::WebView>();
    WebRecorder recorder;
    web->setDelegate(&recorder);
    const Detached detached(*web);
    web->loadRequest(RequestFor(base + "start"));
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }));
    web->setRequestDeadline(1.5);
    recorder.settled = false;
    const auto started = std::chrono::steady_clock::now();
    c.reach(*web);
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }, std::chrono::seconds(20)));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(recorder.journal.back(), "fail " + std::to_string(ns::URLErrorTimedOut));
    EXPECT_GE(took, 1.4);
    EXPECT_LT(took, 15.0);
    EXPECT_EQ(web->pageURL()->absoluteString(), base + "start");
  }
}

TEST(WebViewTest, APageOverTwoMebibytesIsNotShown) {
  standin::StandinServer server;
  const std::string base = server.baseUrl();
  server.scriptReply(Page("/full", std::string(ui::WebView::kMaximumPageBytes, 'a')));
  server.scriptReply(Page("/over", std::string(ui::WebView::kMaximumPageBytes + 1, 'a')));
  auto web = ns::make<ui::WebView>();
  WebRecorder recorder;
  web->setDelegate(&recorder);
  for (const auto& [path, result] : {std::pair("full", "finish"), std::pair("over", "fail -1103")}) {
    recorder.settled = false;
    web->loadRequest(RequestFor(base + path));
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }));
    EXPECT_EQ(recorder.journal.back(), result) << path;
  }
  EXPECT_EQ(web->pageURL()->absoluteString(), base + "full");
  recorder.settled = false;
  web->loadHTMLString(std::string(ui::WebView::kMaximumPageBytes + 1, 'b'), std::nullopt);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }));
  EXPECT_EQ(recorder.journal.back(), "fail -1103");
}

TEST(WebViewTest, ThePageScriptIsAnsweredFromThePageAndNothingElseIs) {
  auto web = ns::make<ui::WebView>(ui::Rect::make(0, 0, 320, 200));
  WebRecorder recorder;
  web->setDelegate(&recorder);
  const std::optional<ns::URL> base = ns::URL::URLWithString("http://127.0.0.1:9/web/intro");
  web->loadHTMLString(
      "<html><head><title> Welcome </title><script>var secret = 1;</script></head>"
      "<body class=\"landscape\" orientation=\"90\" data-global-bar-button=\"Edit\">"
      "<p>Hello <b>there</b></p><p><a href=\"zuraduzav:push?Help\">Help</a></p></body></html>",
      base);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }));

  struct Case {
    const char* script;
    const char* answer;
  };
  const Case cases[] = {
      {"document.title", "Welcome"},
      {"document.body.className;", "landscape"},
      {" document . body . getAttribute( \"orientation\" ) ", "90"},
      {"ZD.flags.globalBarButton", "Edit"},
      {"document.body.setAttribute('orientation', 0);", ""},
      {"document.body.getAttribute('orientation')", "0"},
      {"document.body.removeAttribute('orientation');", ""},
      {"document.body.getAttribute('orientation')", ""},
      {"email.blur();", ""},
      {"setOrientation('portrait')", ""},
      {"ZD.tappedBarButton()", ""},
      {"secret", ""},
      {"document.cookie", ""},
      {"document.body.getAttribute('class')", ""},
      {"document.title; alert(1)", ""},
      {"ZD.navigateToUrl('/a?oauth_token=page-token', {a: 1})", ""},
  };
  testing::internal::CaptureStderr();
  for (const Case& c : cases)
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(c.script), c.answer) << c.script;
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("\"document.cookie\" is not answered"), std::string::npos) << log;
  EXPECT_NE(log.find("oauth_token=*"), std::string::npos) << log;
  EXPECT_EQ(log.find("page-token"), std::string::npos) << "logged masked";
  EXPECT_EQ(web->pageScriptCalls(), (std::vector<std::string>{"email.blur();", "setOrientation('portrait')",
                                                              "ZD.tappedBarButton()"}));

  // The page is drawn: its link paragraph in blue.
  const ns::Ref<ui::Image> picture = ui::imageOfView(*web, 1.0);
  ASSERT_TRUE(picture);
  const std::vector<std::uint8_t>& rgba = picture->rgba();
  bool blue = false;
  for (std::size_t p = 0; p + 3 < rgba.size() && !blue; p += 4) blue = rgba[p + 2] > 150 && rgba[p] < 100;
  EXPECT_TRUE(blue);

  recorder.journal.clear();
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("ZD.navigateToUrl('../scores?page=2', {})"), "");
  EXPECT_EQ(recorder.journal.front(), "ask http://127.0.0.1:9/scores?page=2 5");
  web->stopLoading();
  recorder.journal.clear();
  EXPECT_FALSE(web->canGoBack()) << "one page so far";
  web->loadHTMLString("<p>second</p>", ns::URL::URLWithString("http://127.0.0.1:9/web/second"));
  recorder.settled = false;
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled && !web->isLoading(); }));
  ASSERT_TRUE(web->canGoBack());
  recorder.journal.clear();
  web->stringByEvaluatingJavaScriptFromString("ZD.goBack()");
  EXPECT_EQ(recorder.journal.front(), "ask http://127.0.0.1:9/web/intro 2");
  web->stopLoading();
}

std::string FileURL(const std::filesystem::path& path) {
  std::string url = "file://";
  for (char c : path.string()) url += c == ' ' ? std::string("%20") : std::string(1, c);
  return url;
}

// A page from outside reaches only http(s): neither its refresh nor a tapped link opens a file,
// though the game may load one, and a file page may lead to another file. Files that are no regular
// file, or longer than a page may be, fail at once instead of being read without end.
TEST(WebViewTest, FilesOpenOnlyForTheGameAndAreReadWithinTheirBound) {
  const std::filesystem::path folder = std::filesystem::path(TEST_BINARY_DIR) / "web view files";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "local.html") << "<title>Local</title><a href=\"other.html\">other</a>";
  std::ofstream(folder / "other.html") << "<p>other local page</p>";
  std::ofstream(folder / "long.html") << std::string(ui::WebView::kMaximumPageBytes + 1, 'a');
  ASSERT_EQ(::mkfifo((folder / "fifo.html").c_str(), 0600), 0);
  const int fifoWriter = ::open((folder / "fifo.html").c_str(), O_RDWR | O_CLOEXEC);  // it never ends
  ASSERT_GE(fifoWriter, 0);

  standin::StandinServer server;
  const std::string base = server.baseUrl();
  server.scriptReply(Page("/remote", "<html><head><meta http-equiv=\"refresh\" content=\"0; url=" +
                                         FileURL(folder / "local.html") + "\"></head><body><a href=\"" +
                                         FileURL(folder / "local.html") + "\">local</a></body></html>"));
  auto web = ns::make<ui::WebView>();
  WebRecorder recorder;
  web->setDelegate(&recorder);
  web->loadRequest(RequestFor(base + "remote"));
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }));
  testing::internal::CaptureStderr();
  ns::RunLoop::main().waitAndRunOnce(0.2);
  ns::RunLoop::main().waitAndRunOnce(0.2);
  EXPECT_TRUE(web->clickLink(web->document().links().at(0).href));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("a page from outside may not open a file"),
            std::string::npos);
  EXPECT_EQ(recorder.journal, (std::vector<std::string>{"ask " + base + "remote 5", "start", "finish"}));
  EXPECT_EQ(web->pageURL()->absoluteString(), base + "remote");
  EXPECT_EQ(web->document().title(), "");
  EXPECT_FALSE(web->isLoading());

  recorder.settled = false;
  web->loadRequest(RequestFor(FileURL(folder / "local.html")));
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }));
  EXPECT_EQ(web->document().title(), "Local");
  recorder.settled = false;
  web->clickLink("other.html");
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }));
  EXPECT_EQ(web->document().paragraphs().at(0).text, "other local page");

  struct Case {
    std::filesystem::path file;
    int code;
  };
  for (const Case& c : {Case{folder / "fifo.html", ui::WebView::kErrorCannotShowURL},
                        Case{"/dev/zero", ui::WebView::kErrorCannotShowURL},
                        Case{folder / "long.html", ns::URLErrorDataLengthExceedsMaximum},
                        Case{folder / "missing.html", ui::WebView::kErrorFileDoesNotExist}}) {
    recorder.settled = false;
    web->loadRequest(RequestFor(FileURL(c.file)));
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; })) << c.file;
    EXPECT_EQ(recorder.journal.back(), "fail " + std::to_string(c.code)) << c.file;
  }
  EXPECT_EQ(web->pageURL()->absoluteString(), FileURL(folder / "other.html"));
  ::close(fifoWriter);
}

// The file rule and the fetch read schemes without case, however a URL writes its scheme: a page
// from outside may not tap its way to "FILE:" (refused before the delegate hears of it), the game
// opens one, and "HTTP:" loads over http.
TEST(WebViewTest, SchemesAreReadWithoutCase) {
  const std::filesystem::path folder = std::filesystem::path(TEST_BINARY_DIR) / "web view schemes";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "local.html") << "<title>Local</title>";
  standin::StandinServer server;
  standin::ScriptedReply remote = Page("/remote", "<title>Remote</title>");
  remote.repeat = true;
  server.scriptReply(remote);
  const std::string base = server.baseUrl();
  auto web = ns::make<ui::WebView>();
  WebRecorder recorder;
  web->setDelegate(&recorder);
  const Detached detached(*web);
  const auto load = [&](const std::string& url) {
    recorder.settled = false;
    web->loadRequest(RequestFor(url));
    return pumpMainRunLoopUntil([&] { return recorder.settled; });
  };
  for (const char* http : {"http", "HTTP", "hTtP"}) {
    ASSERT_TRUE(load(http + base.substr(4) + "remote")) << http;
    EXPECT_EQ(recorder.journal.back(), "finish") << http;
    EXPECT_EQ(web->document().title(), "Remote") << http;
  }
  for (const char* file : {"file", "FILE", "File"}) {
    SCOPED_TRACE(file);
    const std::string local = file + FileURL(folder / "local.html").substr(4);
    ASSERT_TRUE(load(base + "remote"));
    recorder.journal.clear();
    EXPECT_TRUE(web->clickLink(local));
    EXPECT_TRUE(recorder.journal.empty()) << recorder.journal.front();
    EXPECT_FALSE(web->isLoading());
    ASSERT_TRUE(load(local));
    EXPECT_EQ(recorder.journal.back(), "finish");
    EXPECT_EQ(web->document().title(), "Local");
  }
}

std::string Repeated(std::string_view unit, int times, std::string before = "") {
  for (int i = 0; i < times; ++i) before += unit;
  return before;
}

// Hostile pages inside the 2 MiB limit never hold the main thread: they are read on the background
// worker, and one beyond the reading limits fails the load with 101 and the reason, for the page's
// error. Each pass of the main loop is timed in CPU time of the main thread; the pages are kept near
// 100 KB, so that the time is their reading and not the copying of a large body into fresh pages.
TEST(WebViewTest, HostilePagesNeverHoldTheMainThreadAndFailWithTheirReason) {
  std::string clones = "<p>";
  for (int i = 0; i < 1000; ++i) clones += "<b id=" + std::to_string(i) + ">";
  struct Case {
    const char* path;
    std::string body;
    std::string reason;
  };
  const Case cases[] = {
      {"/clones", Repeated("<div>x</div>", 9000, clones + "</p>"), ""},
      {"/breaks", Repeated("<br>", 25000), "The page has more than 20000 elements."},
      {"/stray", Repeated("<div></x>", 10000), "The page nests deeper than 1000 elements."},
  };
  standin::StandinServer server;
  for (const Case& c : cases) server.scriptReply(Page(c.path, c.body));
  auto web = ns::make<ui::WebView>(ui::Rect::make(0, 0, 320, 480));
  WebRecorder recorder;
  web->setDelegate(&recorder);
  for (const Case& c : cases) {
    recorder.settled = false;
    recorder.errors.clear();
    web->loadRequest(RequestFor(server.baseUrl() + std::string(c.path).substr(1)));
    double longestPass = 0;
    ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }, longestPass)) << c.path;
    EXPECT_LT(longestPass, 0.1) << c.path;
    ASSERT_EQ(recorder.errors.size(), 1u) << c.path;
    EXPECT_EQ(recorder.errors[0].code, ui::WebView::kErrorCannotShowURL) << c.path;
    if (!c.reason.empty()) {
      EXPECT_EQ(recorder.errors[0].localizedDescription, c.reason) << c.path;
    }
  }
  ui::imageOfView(*web, 1.0);  // nothing of them is drawn
  EXPECT_FALSE(web->pageURL());
}

// Two pages that refresh to each other at once stop after kMaximumRefreshesInARow refreshes (they
// reloaded without end, hundreds of times a second); a navigation of the game starts the count anew.
TEST(WebViewTest, RefreshesInARowAreBounded) {
  standin::StandinServer server;
  const std::string base = server.baseUrl();
  for (const char* name : {"a", "b"}) {
    standin::ScriptedReply page =
        Page(std::string("/") + name, std::string("<meta http-equiv=\"refresh\" content=\"0; url=") +
                                          (name[0] == 'a' ? "b" : "a") + "\">");
    page.repeat = true;
    server.scriptReply(page);
  }
  auto web = ns::make<ui::WebView>();
  WebRecorder recorder;
  web->setDelegate(&recorder);
  const auto loads = [&] {
    std::size_t count = 0;
    for (const std::string& line : recorder.journal) count += line == "finish";
    return count;
  };
  testing::internal::CaptureStderr();
  web->loadRequest(RequestFor(base + "a"));
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return loads() == 11; }));
  for (int i = 0; i < 20; ++i) ns::RunLoop::main().waitAndRunOnce(0.02);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(loads(), 11u) << "the first load and ten refreshes";
  EXPECT_FALSE(web->isLoading());
  EXPECT_NE(log.find("a page refreshed 10 times in a row"), std::string::npos) << log;
  EXPECT_EQ(server.requests().size(), 11u);

  web->loadRequest(RequestFor(base + "b"));
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return loads() == 22; }));
  web->stopLoading();
}

// The page's address is logged with its secrets masked: a signed page's access token, product key
// and signature stay out of the log.
TEST(WebViewTest, TheLoggedAddressHoldsNoSecret) {
  standin::StandinServer server;
  server.scriptReply(Page("/help.iphone", "<p>help</p>"));
  auto web = ns::make<ui::WebView>();
  WebRecorder recorder;
  web->setDelegate(&recorder);
  testing::internal::CaptureStderr();
  web->loadRequest(
      RequestFor(server.baseUrl() +
                 "help.iphone?landscape=0&oauth_consumer_key=product-key&oauth_signature=signature%3D"
                 "&oauth_token=access-token"));
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder.settled; }));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("help.iphone?landscape=0&oauth_consumer_key=*&oauth_signature=*&oauth_token=*"),
            std::string::npos)
      << log;
  for (const char* secret : {"product-key", "signature%3D", "access-token"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

}  // namespace
