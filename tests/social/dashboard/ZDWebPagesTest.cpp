// Server-rendered pages: the signed page request and its orientation parameters, the "zuraduzav"
// links as a table (only from the service's own documents), store and OAuth-redirect links (signed
// paths of the service only, only for its own documents), and the error pages of failed loads and
// of pages beyond the reading limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ns/net/URLError.h"
#include "platform/ns/net/URLOrigin.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/web/ZDSignedWebRequest.h"
#include "social/dashboard/web/ZDWebLinks.h"
#include "social/dashboard/web/ZDWebViewController.h"
#include "tests/social/dashboard/ZDWebFixture.h"

namespace {

using web_test::WebFixture;

constexpr const char* kPagePath = "/help.iphone";
constexpr const char* kPage = "<html><head><title>Help</title></head><body><p>How to play</p></body></html>";

class HelpPage final : public ZDWebViewController {
 protected:
  std::string getAction() override { return "help.iphone"; }
  std::string getTitle() override { return "Help"; }
};

class LeastLeaderboardPage final : public ui::ViewController {};

class ZDWebPage : public WebFixture {
 protected:
  void SetUp() override {
    WebFixture::SetUp();
    ZDControllerLoader::registerController("ZDLeaderboardController",
                                           [] { return ns::make<LeastLeaderboardPage>(); });
  }
  void TearDown() override {
    ZDControllerLoader::unregisterController("ZDLeaderboardController");
    advance(1.0);
    stack_ = nullptr;
    page_ = nullptr;
    WebFixture::TearDown();
  }

  // The help page pushed over a plain root on a stack on screen, its content loaded.
  void showPage() {
    stack_ = ZDNavigationController::navigationControllerWithRoot(ns::make<ui::ViewController>());
    stack_->beginAppearanceTransition(true, false);
    stack_->endAppearanceTransition();
    page_ = ns::make<HelpPage>();
    stack_->pushViewController(page_, false);
    ASSERT_TRUE(
        pumpUntil([&] { return page_->webView().pageURL().has_value() && !page_->webView().isLoading(); }));
  }

  // Clicks the link in the page and lets what it starts run.
  void click(const std::string& href) {
    page_->webView().clickLink(href);
    advance(1.0);
  }

  ns::Ref<ZDNavigationController> stack_;
  ns::Ref<HelpPage> page_;
};

TEST_F(ZDWebPage, SignedRequestCarriesTheOrientationAndIsMadeOnce) {
  struct Case {
    const char* name;
    ui::Size screen;
    int orientation;
    const char* landscape;
    const char* orientationParameter;
    std::vector<std::string> scriptCalls;
  };
  const std::vector<Case> cases = {
      {"phone, portrait", {320, 480}, 1, "0", "Portrait", {"setOrientation('portrait')"}},
      {"phone, landscape", {320, 480}, 3, "1", "landscape", {"setOrientation('landscape')"}},
      {"large screen", {768, 1024}, 1, "1", "ipad", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.clearRequests();
    ui::Screen::mainScreen().configure(c.screen, 1.0, ui::StatusBar::kThickness);
    ZuraDuzav::setDashboardOrientation(c.orientation);
    servePage(kPagePath, kPage);
    showPage();
    // Appearing again asks for nothing more.
    page_->viewWillAppear(false);
    pumpFor(0.1);
    const std::vector<standin::RecordedRequest> requests = requestsFor(kPagePath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].signatureOutcome, "ok") << requests[0].signatureDetail;
    EXPECT_EQ(requests[0].parameter("landscape"), c.landscape);
    EXPECT_EQ(requests[0].parameter("orientation"), c.orientationParameter);
    std::vector<std::string> expectedCalls;
    for (int appearance = 0; appearance < 2; ++appearance) {
      expectedCalls.insert(expectedCalls.end(), c.scriptCalls.begin(), c.scriptCalls.end());
    }
    EXPECT_EQ(page_->webView().pageScriptCalls(), expectedCalls);
    EXPECT_EQ(page_->title(), "Help");
    advance(1.0);
  }
}

TEST_F(ZDWebPage, LinksAsATable) {
  setSetting("store.example", ZDWebLinks::kStoreHostSetting);
  setSetting("redirect.example", ZDWebLinks::kOAuthRedirectHostSetting);
  struct Case {
    const char* href;
    size_t stackSize;  // the root and the help page: 2
    bool loadedAsLink;
  };
  const std::vector<Case> cases = {
      {"zuraduzav:pop", 1, false},
      {"zuraduzav:push?Leaderboard", 3, false},
      {"zuraduzav:push", 2, false},
      {"zuraduzav:push?Leaderboard&Friends", 2, false},
      {"zuraduzav:push?NoSuchPage", 2, false},
      {"zuraduzav:push?Leaderboard?again", 2, true},
      {"zuraduzav:fly?away", 2, true},
      {"zuraduzav:ipurchase?42", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.href);
    servePage(kPagePath, kPage);
    showPage();
    hooks_.descriptionPages.clear();
    const std::optional<ns::URL> before = page_->webView().pageURL();
    click(c.href);
    EXPECT_EQ(stack_->viewControllers().size(), c.stackSize);
    if (c.loadedAsLink) {
      // The web view cannot show the scheme: the error page replaces the page.
      EXPECT_TRUE(pumpUntil([&] { return page_->webView().pageURL() != before; }));
    } else {
      pumpFor(0.05);
      EXPECT_EQ(page_->webView().pageURL(), before);
    }
    if (c.stackSize == 3 && std::string(c.href).find("push") != std::string::npos) {
      EXPECT_NE(dynamic_cast<LeastLeaderboardPage*>(stack_->topViewController()), nullptr);
    }
    if (std::string(c.href).find("ipurchase") != std::string::npos) {
      EXPECT_EQ(hooks_.descriptionPages, std::vector<std::string>{"42 dedicatedClient"});
    }
    advance(1.0);
  }
}

TEST_F(ZDWebPage, NoZuraDuzavLinkActsOnAPageFromAnotherHost) {
  servePage(kPagePath, kPage);
  showPage();
  const std::string otherHost = "http://127.0.0.2:" + std::to_string(server_.port()) + "/";
  page_->webView().loadHTMLString("<p>Elsewhere</p>", ns::URL::URLWithString(otherHost));
  ASSERT_TRUE(pumpUntil([&] { return page_->webView().pageURL() == ns::URL::URLWithString(otherHost); }));
  plat::ScopedLogSink sink(logSink());
  for (const char* href : {"zuraduzav:pop", "zuraduzav:push?Leaderboard", "zuraduzav:ipurchase?42"}) {
    SCOPED_TRACE(href);
    click(href);
    EXPECT_EQ(stack_->viewControllers().size(), 2u);
    EXPECT_EQ(page_->webView().pageURL(), ns::URL::URLWithString(otherHost));
  }
  EXPECT_TRUE(hooks_.descriptionPages.empty());
  EXPECT_TRUE(logged("A page not from the service asked for zuraduzav:pop; ignored"));
}

// A link of the service's page leads to an address that redirects to "zuraduzav:pop": the link acts
// only when the service itself answered with the redirect, not when another host did while the
// service's page was still on screen.
TEST_F(ZDWebPage, ALinkReachedByARedirectActsOnlyWhenTheServiceRedirected) {
  standin::StandinServer elsewhere;
  struct Case {
    const char* name;
    standin::StandinServer& redirector;
    std::size_t stackSize;
  };
  const Case cases[] = {{"another host", elsewhere, 2u}, {"the service", server_, 1u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    standin::ScriptedReply redirect;
    redirect.path = "/moved";
    redirect.status = 302;
    redirect.headers = {{"Location", "zuraduzav:pop"}};
    redirect.requireSignature = false;
    c.redirector.scriptReply(redirect);
    servePage(kPagePath, kPage);
    showPage();
    logLines_.clear();
    plat::ScopedLogSink sink(logSink());
    page_->webView().clickLink(c.redirector.baseUrl() + "moved");
    ASSERT_TRUE(pumpUntil([&] { return !page_->webView().isLoading(); }));
    advance(1.0);
    EXPECT_EQ(stack_->viewControllers().size(), c.stackSize);
    EXPECT_EQ(logged("A page not from the service asked for zuraduzav:pop; ignored"), c.stackSize == 2u);
    EXPECT_EQ(page_->webView().pageURL()->path(), kPagePath) << "the service's page stays";
  }
}

TEST_F(ZDWebPage, StoreLinksGoToTheSystemAndRedirectsLoadSigned) {
  servePage(kPagePath, kPage);
  servePage("/oauth/finished", "<p>Linked</p>");
  showPage();
  // Without the settings neither host is known: both links are ordinary ones.
  EXPECT_TRUE(page_->webView().clickLink("https://store.example/app/7"));
  EXPECT_TRUE(opened_.empty());
  page_->webView().stopLoading();

  setSetting("Store.Example", ZDWebLinks::kStoreHostSetting);
  setSetting("redirect.example", ZDWebLinks::kOAuthRedirectHostSetting);
  click("https://store.example/app/7");
  EXPECT_EQ(opened_, std::vector<std::string>{"https://store.example/app/7"});
  click("http://redirect.example/oauth/finished?oauth_verifier=v1");
  ASSERT_TRUE(pumpUntil([&] { return page_->webView().pageURL()->path() == "/oauth/finished"; }));
  const std::vector<standin::RecordedRequest> redirects = requestsFor("/oauth/finished");
  ASSERT_EQ(redirects.size(), 1u);
  EXPECT_EQ(redirects[0].signatureOutcome, "ok") << redirects[0].signatureDetail;
  EXPECT_EQ(redirects[0].parameter("oauth_verifier"), std::nullopt);
}

// Whatever path a signed page is asked for, the request goes to the service: a path that would
// name another host or a scheme, or carry a query or fragment of its own, is escaped.
TEST_F(ZDWebPage, ASignedPageIsAlwaysAPathOfTheService) {
  const std::string base = server_.baseUrl();
  const struct {
    const char* path;
    std::string address;  // the request's URL before its query
  } cases[] = {
      {"help.iphone", base + "help.iphone"},
      {"/oauth/finished", base + "oauth/finished"},
      {"//127.0.0.2:9/steal", base + "%2F127.0.0.2:9/steal"},
      {"///127.0.0.2:9/steal", base + "%2F/127.0.0.2:9/steal"},
      {"http://127.0.0.2:9/steal", base + "http%3A//127.0.0.2:9/steal"},
      {"javascript:void(0)", base + "javascript%3Avoid(0)"},
      {"a/b:c?d=1#e", base + "a/b:c%3Fd=1%23e"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::optional<ns::URLRequest> request = ZDSignedWebRequest(c.path, std::nullopt);
    ASSERT_TRUE(request && request->url());
    const std::string& url = request->url()->absoluteString();
    EXPECT_EQ(url.substr(0, url.find('?')), c.address);
    EXPECT_TRUE(ns::isSameOrigin(*request->url(), *ns::URL::URLWithString(base)));
  }
}

// A link to the OAuth-redirect host whose path names another host ("//host/steal"): from a page of
// another host (reached by a tap from the help page), by its refresh, its redirect or its link, the
// link is refused; from the service's own page or redirect, its path is loaded signed from the
// service. The other host never sees a signed request.
TEST_F(ZDWebPage, ForeignPagesGetNoSignedRequestThroughTheOAuthRedirectHost) {
  standin::StandinServer elsewhere;
  setSetting("127.0.0.3", ZDWebLinks::kOAuthRedirectHostSetting);
  const std::string stealPath = "//127.0.0.1:" + std::to_string(elsewhere.port()) + "/steal";
  const std::string link = "http://127.0.0.3" + stealPath;
  const std::string escapedPath = "/%2F127.0.0.1:" + std::to_string(elsewhere.port()) + "/steal";
  enum class Way { Tap, TapThenRefresh, TapThenTapOnIt, TapToARedirect };
  struct Case {
    const char* name;
    standin::StandinServer& host;  // serves the page or redirect the way goes through
    Way way;
    bool signedFromService;
  };
  const Case cases[] = {
      {"a foreign page refreshes to the link", elsewhere, Way::TapThenRefresh, false},
      {"a foreign page's link is tapped", elsewhere, Way::TapThenTapOnIt, false},
      {"a foreign address redirects to the link", elsewhere, Way::TapToARedirect, false},
      {"the service's page links to it", server_, Way::Tap, true},
      {"the service redirects to it", server_, Way::TapToARedirect, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.clearRequests();
    elsewhere.clearRequests();
    servePage(kPagePath, kPage);
    const standin::NameValueList html = {{"Content-Type", "text/html"}};
    if (c.way == Way::TapToARedirect) {
      c.host.scriptReply(standin::unsignedGetReply("/moved", 302, {{"Location", link}}, ""));
    } else if (c.way == Way::TapThenRefresh) {
      c.host.scriptReply(standin::unsignedGetReply(
          "/foreign", 200, html,
          "<html><head><meta http-equiv=\"refresh\" content=\"0; url=" + link + "\"></head></html>"));
    } else if (c.way == Way::TapThenTapOnIt) {
      c.host.scriptReply(standin::unsignedGetReply(
          "/foreign", 200, html, "<html><body><p>Prize</p><a href=\"" + link + "\">claim</a></body></html>"));
    }
    showPage();
    logLines_.clear();
    plat::ScopedLogSink sink(logSink());
    switch (c.way) {
      case Way::Tap:
        page_->webView().clickLink(link);
        break;
      case Way::TapToARedirect:
        page_->webView().clickLink(c.host.baseUrl() + "moved");
        break;
      case Way::TapThenRefresh:
      case Way::TapThenTapOnIt:
        page_->webView().clickLink(c.host.baseUrl() + "foreign");
        ASSERT_TRUE(pumpUntil([&] { return page_->webView().pageURL()->path() == "/foreign"; }));
        if (c.way == Way::TapThenTapOnIt) page_->webView().clickLink(link);
        break;
    }
    advance(1.0);
    if (c.signedFromService) {
      ASSERT_TRUE(pumpUntil([&] { return !requestsFor(escapedPath).empty(); }));
      EXPECT_EQ(requestsFor(escapedPath)[0].signatureOutcome, "ok")
          << requestsFor(escapedPath)[0].signatureDetail;
    } else {
      pumpFor(0.3);
      EXPECT_TRUE(logged("A page not from the service asked for " + link + "; ignored"));
      for (const standin::RecordedRequest& request : server_.requests())
        EXPECT_NE(request.path, escapedPath) << "nothing asked of the service";
    }
    for (const standin::RecordedRequest& request : elsewhere.requests()) {
      EXPECT_EQ(request.path.find("steal"), std::string::npos) << request.target;
      EXPECT_FALSE(request.parameter("oauth_token")) << request.target;
      EXPECT_FALSE(request.parameter("oauth_signature")) << request.target;
    }
    advance(1.0);
  }
}

// A page beyond the reading limits (here nested 3,000 deep by stray end tags) is not shown: the
// error page takes its place, with the reason.
TEST_F(ZDWebPage, APageBeyondTheReadingLimitsShowsItsReasonAsTheError) {
  std::string nested;
  for (int i = 0; i < 3000; ++i) nested += "<div></x>";
  servePage(kPagePath, nested);
  stack_ = ZDNavigationController::navigationControllerWithRoot(ns::make<ui::ViewController>());
  stack_->beginAppearanceTransition(true, false);
  stack_->endAppearanceTransition();
  page_ = ns::make<HelpPage>();
  stack_->pushViewController(page_, false);
  ASSERT_TRUE(pumpUntil([&] { return page_->webView().pageURL() == ns::URL::URLWithString("about:blank"); }));
  EXPECT_NE(page_->webView().pageContent().text().find(
                "Oops! An Error Occurred. Press the Back button to return to the previous screen.<br /><br />"
                "<i style=\"color: gray\">The page nests deeper than 1000 elements.</i>"),
            std::string::npos);
}

TEST_F(ZDWebPage, LoadFailures) {
  struct Case {
    const char* name;
    ns::Error error;
    bool replaced;
    std::string content;  // a piece of the page shown
  };
  const std::vector<Case> cases = {
      {"cancelled", ns::URLError(ns::URLErrorCancelled, "cancelled"), false, "How to play"},
      {"interrupted", ns::Error{ui::WebView::kErrorDomain, ui::WebView::kErrorFrameLoadInterrupted, "x"},
       false, "How to play"},
      {"offline", ns::URLError(ns::URLErrorNotConnectedToInternet, "offline"), true,
       "You must be connected to the Internet.<br /><br /><i style=\"color: gray\">Try again once you're "
       "online.</i>"},
      {"other", ns::URLError(ns::URLErrorTimedOut, "Timed out <b>\"now\"</b> & 'then'"), true,
       "Oops! An Error Occurred. Press the Back button to return to the previous screen.<br /><br />"
       "<i style=\"color: gray\">Timed out &lt;b&gt;&quot;now&quot;&lt;/b&gt; &amp; &#39;then&#39;</i>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    servePage(kPagePath, kPage);
    showPage();
    page_->webViewDidFailLoadWithError(page_->webView(), c.error);
    if (c.replaced) {
      ASSERT_TRUE(pumpUntil([&] { return page_->webView().pageURL()->absoluteString() == "about:blank"; }));
      EXPECT_FALSE(page_->loadingView()->isAnimating());
    } else {
      pumpFor(0.05);
      EXPECT_EQ(page_->webView().pageURL()->path(), kPagePath);
    }
    EXPECT_NE(page_->webView().pageContent().text().find(c.content), std::string::npos);
    advance(1.0);
  }
}

}  // namespace
