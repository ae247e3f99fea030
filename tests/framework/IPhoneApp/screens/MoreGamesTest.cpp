// The more-games page: layout under its presenter, the offline fallback, and store links that ask
// once and follow their redirects before leaving for the system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/IPhoneApp/screens/MoreGamesViewController.h"
#include "platform/plat/system/ExternalBrowser.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/RunLoopPump.h"
#include "tests/support/TestFolder.h"
#include "tests/support/VyrLogCapture.h"

namespace {

using test_support::pumpMainRunLoopUntil;

// The application shell's view controller as far as the page needs it.
class Shell : public ui::ViewController, public MoreGamesPresenter {
 public:
  // The page takes its size from here, so the frames expected in the layout test follow from 320
  // by 460.
  ui::Rect calculateViewBounds() const override { return ui::Rect::make(0, 0, 320, 460); }
  double contentScale() const override { return 2.0; }
  // The page's back button ends up here; the count shows whether a touch got through.
  void hideMoreGamesBrowser() override {
    ++hides;
    dismissModalViewControllerAnimated(true);
  }
  int hides = 0;
};

// An empty location means no Location header, as in a plain page reply. Signatures are not
// required, since the web view makes ordinary page requests.
standin::ScriptedReply Reply(const std::string& path, int status, std::string location = "",
                             std::string body = "") {
  standin::ScriptedReply reply;
  reply.path = path;
  reply.status = status;
  if (!location.empty()) reply.headers = {{"Location", location}};
  reply.body = std::move(body);
  reply.requireSignature = false;
  return reply;
}

std::optional<ns::URL> URLOf(const std::string& text) { return ns::URL::URLWithString(text); }

// Tests fill in params first and then call present(), which hands them over and shows the shared
// page. With no online URL set nothing is loaded. URLs meant for the system browser land in
// opened.
class MoreGamesTest : public testing::Test {
 protected:
  MoreGamesTest() {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "offline.html") << "offline games";
    params->navigation_bar = ns::make<ui::View>(ui::Rect::make(0, 0, 160, 22));
    plat::ExternalBrowser::setHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // Alerts are closed while the page that may be listening to them still exists. The browser
  // handler goes because it captures this fixture, and the shared page and its parameters go so
  // that a later test builds its own.
  ~MoreGamesTest() override {
    for (const auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    plat::ExternalBrowser::setHandler(nullptr);
    MoreGamesViewController::purgeSharedInstance();
    MoreGamesViewController::setInitParams(nullptr);
  }

  // Describes the page and presents it over the shell.
  MoreGamesViewController& present() {
    // The parameters are set before the shared page is asked for, so that a page created by that
    // call finds them.
    MoreGamesViewController::setInitParams(params);
    page = MoreGamesViewController::sharedInstance();
    EXPECT_TRUE(shell->presentModalViewController(page, false));
    return *page;
  }
  // Also true when no load was ever started, and possibly between two loads, so a test that needs
  // a certain outcome must check more than this.
  bool pageSettled() { return !page->webView()->isLoading(); }

  test_support::VyrLogCapture log;
  // One folder per test: ctest runs these tests at once, and rewriting a shared offline page under
  // another test's load made it read an empty page.
  const std::filesystem::path folder = test_support::testFolder("more_games_test");
  const std::string offlineURL = "file://" + (folder / "offline.html").string();
  ns::Ref<MoreGamesViewParams> params = ns::make<MoreGamesViewParams>();
  ns::Ref<Shell> shell = ns::make<Shell>();
  ns::Ref<MoreGamesViewController> page;
  std::vector<std::string> opened;
};

// The frames follow from the shell's 320 by 460 bounds and its scale of 2.
TEST_F(MoreGamesTest, WithoutAnOnlinePageNothingLoadsAndTheLayoutFollowsThePresenter) {
  MoreGamesViewController& more = present();
  EXPECT_FALSE(more.webView()->isLoading());
  EXPECT_TRUE(more.webView()->isHidden());
  EXPECT_FALSE(more.webView()->pageURL());
  EXPECT_EQ(more.rootView()->frame(), ui::Rect::make(0, 0, 320, 460));
  EXPECT_EQ(more.rootView()->backgroundColour(), ui::Colour::white());
  // The bar is scaled by 2 and sits on the root view's bottom edge, centred.
  EXPECT_EQ(more.navView()->frame(), ui::Rect::make(0, 416, 320, 44));
  // Centred in the bounds: (320 - 96) / 2 = 112 and (460 - 96) / 2 = 182.
  EXPECT_EQ(more.activityView()->frame(), ui::Rect::make(112, 182, 96, 96));
  EXPECT_EQ(more.activityView()->alpha(), 0.0);
  EXPECT_EQ(more.backButton()->title(), "Back");
  EXPECT_EQ(more.backButton()->frame().origin.x, 0.0);
  // The button's origin depends on its own height, so the check is on its bottom edge, which meets
  // the bottom of the bounds.
  EXPECT_EQ(more.backButton()->frame().origin.y + more.backButton()->frame().size.height, 460.0);

  // The touch travels from the button through the page to the shell, which counts it and dismisses
  // the page.
  EXPECT_TRUE(more.backButton()->sendTouchUpInside());
  EXPECT_EQ(shell->hides, 1);
  EXPECT_EQ(shell->modalViewController(), nullptr);
}

// Relies on nothing answering at local port 1, so the online load fails quickly and the page turns
// to the offline file.
TEST_F(MoreGamesTest, AnUnreachableOnlinePageFallsBackToTheOfflinePage) {
  params->online_url = URLOf("http://127.0.0.1:1/games");
  params->offline_url = URLOf(offlineURL);
  MoreGamesViewController& more = present();
  // The online page never arrives, so the first page URL to appear is the offline one.
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return more.webView()->pageURL().has_value(); }));
  EXPECT_EQ(more.webView()->pageContent().text(), "offline games");
  // The flag records the failed online load and stays set even though the offline page is now
  // showing.
  EXPECT_TRUE(more.failedToLoad());
  EXPECT_FALSE(more.webView()->isHidden());
  EXPECT_EQ(more.activityView()->alpha(), 0.0);
  EXPECT_TRUE(log.Logged("Webview error: "));

  // A load the page interrupted itself is no failure.
  more.webViewDidFailLoadWithError(*more.webView(),
                                   ns::Error{ui::WebView::kErrorDomain, 102, "Frame load interrupted"});
  EXPECT_TRUE(more.failedToLoad());
  more.dismissModalViewControllerAnimated(false);

  // The next appearance tries the online page again.
  log.lines().clear();
  ASSERT_TRUE(shell->presentModalViewController(page, false));
  EXPECT_FALSE(more.failedToLoad());
  EXPECT_TRUE(more.webView()->isLoading());
  // The web view may still have its page URL from the first visit, so waiting for one could end at
  // once; the test waits for the loading to stop instead.
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return pageSettled(); }));
  EXPECT_TRUE(log.Logged("Webview error: "));
}

// A failure of the offline page must not start another fallback, or the page would go on reloading
// a file that is not there.
TEST_F(MoreGamesTest, WhenTheOfflinePageFailsTooThePageStaysBlank) {
  params->online_url = URLOf("http://127.0.0.1:1/games");
  params->offline_url = URLOf("file:///nonexistent/offline.html");
  MoreGamesViewController& more = present();
  // Loading may pause between the online failure and the offline attempt, so the wait also asks
  // for the flag and for two log lines.
  ASSERT_TRUE(
      pumpMainRunLoopUntil([&] { return pageSettled() && more.failedToLoad() && log.lines().size() >= 2; }));
  // Up to 20 waits of 10 ms, about 0.2 seconds, give an unwanted reload the time to log a third
  // error.
  for (int pass = 0; pass < 20; ++pass) ns::RunLoop::main().waitAndRunOnce(0.01);
  int errors = 0;
  for (const std::string& line : log.lines())
    errors += line.find("Webview error: ") != std::string::npos ? 1 : 0;
  EXPECT_EQ(errors, 2);  // the online page and the offline one, and no reload after
  EXPECT_FALSE(more.webView()->isLoading());
  EXPECT_FALSE(more.webView()->pageURL());
  EXPECT_TRUE(more.webView()->isHidden());
  EXPECT_EQ(more.activityView()->alpha(), 0.0);
}

// Adds a local server whose games page holds one store link. The link is relative, so a click on
// "itunes/app" must resolve to base + "itunes/app". Tests script the store's replies before
// touching the link.
class StoreLinkTest : public MoreGamesTest {
 protected:
  StoreLinkTest() {
    server.scriptReply(Reply("/games", 200, "", "<a href=\"itunes/app\">a game</a>"));
    params->online_url = URLOf(base + "games");
  }
  // Waits until the page has arrived, because relative links need its URL to resolve against.
  MoreGamesViewController& showGames() {
    MoreGamesViewController& more = present();
    EXPECT_TRUE(pumpMainRunLoopUntil([&] { return more.webView()->pageURL().has_value(); }));
    return more;
  }
  // Touches the link and answers the question with the button.
  void touchAndAnswer(MoreGamesViewController& more, const std::string& link, int button) {
    more.webView()->clickLink(link);
    ASSERT_NE(more.alertView(), nullptr);
    // The page lets go of its alert when it is answered, so this temporary reference keeps the
    // alert alive until pressButton returns.
    ns::Ref<ui::AlertView>(more.alertView())->pressButton(button);
  }

  // Declared before base, which is initialised from it; members are built in order of declaration.
  standin::StandinServer server;
  const std::string base = server.baseUrl();
};

// While the question is open, a second link must neither replace the remembered URL nor open
// another alert, and the web view must not follow it. "No" then forgets the link without
// contacting the store.
TEST_F(StoreLinkTest, ALinkAsksOnceAndASecondLinkWhileAskingIsRefused) {
  MoreGamesViewController& more = showGames();
  more.webView()->clickLink("itunes/app");
  ASSERT_NE(more.alertView(), nullptr);
  EXPECT_EQ(more.alertView()->title(), "Taking you to the App Store");
  EXPECT_EQ(more.alertView()->message(), "Are you sure you want to leave the app?");
  EXPECT_EQ(more.alertView()->buttonTitleAtIndex(0), "No");
  EXPECT_EQ(more.alertView()->buttonTitleAtIndex(1), "Yes");
  EXPECT_EQ(more.initialURL()->absoluteString(), base + "itunes/app");

  more.webView()->clickLink(base + "itunes/other");
  EXPECT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
  EXPECT_EQ(more.initialURL()->absoluteString(), base + "itunes/app");
  EXPECT_EQ(more.webView()->pageURL()->absoluteString(), base + "games");  // the page stays

  ns::Ref<ui::AlertView>(more.alertView())->pressButton(0);  // "No"
  EXPECT_FALSE(more.initialURL());
  EXPECT_EQ(more.alertView(), nullptr);
  // Gives a load wrongly started by "No" a chance to reach the server before the requests are
  // counted.
  ns::RunLoop::main().waitAndRunOnce(0.1);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(server.requests().size(), 1u);  // only the games page
}

// Takes three links in turn on one page: a redirect chain that ends in the store's own scheme, a
// direct page, and a chain that ends in a page. The opened list is not cleared between them, so
// its size grows from 0 to 1 to 2.
TEST_F(StoreLinkTest, YesFollowsTheRedirectsAndOpensWhereTheyEnd) {
  server.scriptReply(Reply("/itunes/app", 302, base + "itunes/step"));
  server.scriptReply(Reply("/itunes/step", 302, "itms-apps://itunes.example/app/42"));
  MoreGamesViewController& more = showGames();
  touchAndAnswer(more, "itunes/app", 1);
  // The link is forgotten as soon as the question is answered, while its load is still running.
  EXPECT_FALSE(more.initialURL());
  EXPECT_FALSE(more.backButton()->sendTouchUpInside());  // no leaving while the link loads
  EXPECT_EQ(shell->hides, 0);
  EXPECT_EQ(more.activityView()->alpha(), 1.0);
  EXPECT_TRUE(more.activityView()->activityView().isAnimating());
  // Nothing will be opened in this case, so the activity view fading out is the sign that the load
  // has ended.
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return more.activityView()->alpha() == 0.0; }));
  // The redirect target is kept even though the system was not able to open it.
  EXPECT_EQ(more.itunesURL()->absoluteString(), "itms-apps://itunes.example/app/42");
  EXPECT_TRUE(opened.empty()) << "the system opens web pages only: the store's own scheme is refused";
  EXPECT_TRUE(more.backButton()->isEnabled());

  // A link without redirects opens itself; the last link's target is forgotten when it starts.
  server.scriptReply(Reply("/itunes/direct", 200, "", "store page"));
  touchAndAnswer(more, "itunes/direct", 1);
  // Checked before the run loop turns again, so it sees the state right after the start: the
  // target of the previous link must already be gone.
  EXPECT_FALSE(more.itunesURL());
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return opened.size() == 1; }));
  EXPECT_EQ(opened.back(), base + "itunes/direct");

  // A redirect chain ending in a page opens the last hop.
  server.scriptReply(Reply("/itunes/moved", 301, base + "itunes/landing"));
  server.scriptReply(Reply("/itunes/landing", 200, "", "landing"));
  touchAndAnswer(more, "itunes/moved", 1);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return opened.size() == 2; }));
  EXPECT_EQ(opened.back(), base + "itunes/landing");
}

// After a failed store load the page must return to its resting state: back button enabled,
// activity view hidden, and ready to ask about a link again.
TEST_F(StoreLinkTest, AnUnreachableStoreShowsTheAlertAndThePageStaysUsable) {
  MoreGamesViewController& more = showGames();
  touchAndAnswer(more, "http://127.0.0.1:1/itunes/app", 1);
  // The answered question is no longer held, so an alert that appears now is the error message.
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return more.alertView() != nullptr; }));
  EXPECT_EQ(more.alertView()->title(), "");
  EXPECT_EQ(more.alertView()->message(), "Could not connect to the App Store.");
  ASSERT_EQ(more.alertView()->numberOfButtons(), 1);
  EXPECT_EQ(more.alertView()->buttonTitleAtIndex(0), "OK");
  EXPECT_TRUE(more.backButton()->isEnabled());
  EXPECT_EQ(more.activityView()->alpha(), 0.0);

  ns::Ref<ui::AlertView>(more.alertView())->pressButton(0);
  EXPECT_EQ(more.alertView(), nullptr);
  EXPECT_TRUE(opened.empty());
  // A link or alert left over from the failed attempt would make the page refuse this click, as it
  // refuses a second link while asking.
  more.webView()->clickLink("itunes/app");  // asks again
  EXPECT_NE(more.alertView(), nullptr);
}

}  // namespace
