// Redirects followed hop by hop, and the web view's navigation reports, against the service
// stand-in's scripted replies and local files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ns/URLConnection.h"
#include "ns/URLError.h"
#include "standin/StandinServer.h"
#include "support/RunLoopPump.h"
#include "ui/RedirectFollower.h"
#include "ui/WebView.h"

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
  plain.scriptReply(Page("/downgraded", "should not load"));
  standin::StandinServer secure(standin::StandinServer::Transport::Https);
  ns::URLConnection::setTrustedCertificatesFile(secure.caFile());
  secure.scriptReply(Redirect("/secure", plain.baseUrl() + "downgraded"));
  auto recorder = ns::make<FollowerRecorder>();
  ui::RedirectFollower::start(RequestFor(secure.baseUrl() + "secure"), recorder.get());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return recorder->done; }));
  ns::URLConnection::setTrustedCertificatesFile("");
  ASSERT_TRUE(recorder->error);
  EXPECT_EQ(recorder->error->code, ns::URLErrorUnsupportedURL);
  EXPECT_TRUE(recorder->hops.empty());
  EXPECT_TRUE(plain.requests().empty());
}

// Records a web view's reports; refuses navigations to URLs containing `refuse`.
class WebRecorder : public ui::WebViewDelegate {
 public:
  bool webViewShouldStartLoadWithRequest(ui::WebView&, const ns::URLRequest& request,
                                         ui::WebViewNavigationType type) override {
    journal.push_back("ask " + request.url()->absoluteString() + " " +
                      std::to_string(static_cast<int>(type)));
    return refuse.empty() || request.url()->absoluteString().find(refuse) == std::string::npos;
  }
  void webViewDidStartLoad(ui::WebView&) override { journal.push_back("start"); }
  void webViewDidFinishLoad(ui::WebView&) override {
    journal.push_back("finish");
    settled = true;
  }
  void webViewDidFailLoadWithError(ui::WebView&, const ns::Error& error) override {
    journal.push_back("fail " + std::to_string(error.code));
    settled = true;
  }
  std::string refuse;
  std::vector<std::string> journal;
  bool settled = false;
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

}  // namespace
