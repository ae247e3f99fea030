// The web navigation stack driven by the stand-in's pages, whose meta refreshes carry the page-script
// calls: the signed start page, startLoading and its title, domLoaded and the bar button (Edit/Done,
// an image fetched without blocking), navPop, Back (the page below thawed under its frozen picture,
// the script told), native pages pushed by name with their options, unknown actions, pages from other
// hosts, load failures, and a golden picture of a page with its bar button.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/ns/net/URLError.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/views/NavigationBar.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/core/views/ViewControllerZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedContentWrapperView.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/web/ZDWebNavController.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/dashboard/ZDGameArt.h"
#include "tests/social/dashboard/ZDWebFixture.h"
#include "tests/support/ImageFiles.h"

namespace {

using web_test::WebFixture;

constexpr const char* kStartPath = "/web_content/start";

// A page of the stand-in whose refresh calls the native side, at once or after a second.
std::string pageCallingAfter(const std::string& text, const std::string& call, int seconds = 0) {
  return "<html><head><meta http-equiv=\"refresh\" content=\"" + std::to_string(seconds) + "; url=" + call +
         "\"></head><body><p>" + text + "</p></body></html>";
}

// A native page that takes one option, "leaderboardId", and brings its own bottom view.
class ScoresPage final : public ui::ViewController, public ZDCustomBottomView {
 public:
  std::string leaderboardId;
  ns::Ref<ui::View> bottom = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 40));

  ui::View* getBottomView() override { return bottom.get(); }
};

class ZDWebNavigation : public WebFixture {
 protected:
  void SetUp() override {
    WebFixture::SetUp();
    zd_test::copyGameArt(folder_ / "bundle");
    ui::ClassRegistry::registerClass<ScoresPage>("ZDScoresController", "UIViewController").properties = {
        {"leaderboardId", [](ns::Object& object, const ns::Value& value) {
           static_cast<ScoresPage&>(object).leaderboardId = value.stringValue();
           return true;
         }}};
    ZDControllerLoader::registerController("ZDScoresController", [] { return ns::make<ScoresPage>(); });
  }
  void TearDown() override {
    ZDControllerLoader::unregisterController("ZDScoresController");
    ui::ClassRegistry::unregisterClass("ZDScoresController");
    for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts())
      alert->dismissWithClickedButtonIndex(0, false);
    if (ZuraDuzav::isShowingFullScreen()) ZuraDuzav::dismissRootController();
    advance(1.0);
    navigation_ = nullptr;
    WebFixture::TearDown();
  }

  // The dashboard with a plain page, and over it the web navigation of the start page, shown.
  void open(bool dismissOnPopToRoot = true) {
    ZuraDuzav::presentRootControllerWithModal(ns::make<ui::ViewController>());
    advance(1.0);
    navigation_ = ZDWebNavController::controllerWithTitle(
        "", *ns::URL::URLWithString(server_.baseUrl() + "web_content/start"), true);
    navigation_->setDismissOnPopToRoot(dismissOnPopToRoot);
    ZuraDuzav::getRootController()->presentModalViewController(navigation_, false);
    advance(1.0);
  }

  ui::WebView& web() { return *navigation_->webView(); }
  bool shows(const std::string& path) {
    return web().pageURL() && web().pageURL()->path() == path && !web().isLoading();
  }
  // Lets the loads and the refreshes run until the page at path is shown and its call made.
  void waitFor(const std::string& path) {
    ASSERT_TRUE(pumpUntil([&] { return shows(path); })) << path;
    advance(0.01);  // the refresh
    advance(1.0);   // slides, fades and delayed button
  }
  // The link clicked in the page shown, as the player's touch.
  void click(const std::string& href) {
    web().clickLink(href);
    advance(0.01);
  }
  ui::BarButtonItem* rightButton() {
    return navigation_->topViewController()->navigationItem().rightBarButtonItem();
  }

  ns::Ref<ZDWebNavController> navigation_;
};

TEST_F(ZDWebNavigation, StartPageIsSignedAndEditBecomesDoneAndBack) {
  servePage(kStartPath, pageCallingAfter("Start", "zuraduzav://action/domLoaded?barButton=Edit"));
  servePage("/web_content/second", "<html><body><p>Second</p></body></html>");
  open();
  waitFor(kStartPath);
  const std::vector<standin::RecordedRequest> start = requestsFor(kStartPath);
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].signatureOutcome, "ok") << start[0].signatureDetail;
  EXPECT_EQ(start[0].parameter("landscape"), "0");
  EXPECT_EQ(start[0].parameter("orientation"), "1");
  // The first page keeps its Close button.
  ASSERT_NE(rightButton(), nullptr);
  EXPECT_EQ(rightButton()->title(), "Close");
  EXPECT_EQ(web().alpha(), 1.0);

  click("zuraduzav://action/startLoading?title=Fan%20Club%20News");
  advance(1.0);
  ASSERT_EQ(navigation_->viewControllers().size(), 2u);
  EXPECT_EQ(navigation_->topViewController()->title(), "Fan Club News");
  EXPECT_EQ(web().alpha(), 0.0);
  click("/web_content/second");
  ASSERT_TRUE(pumpUntil([&] { return shows("/web_content/second"); }));
  // The page's script reports its document loaded; the button comes 0.1 s later. (Sent here rather
  // than by a timed refresh, whose start the network's pace would decide.)
  click("zuraduzav://action/domLoaded?barButton=Edit");  // 0.01 s on
  EXPECT_EQ(rightButton(), nullptr);
  advance(0.08);
  EXPECT_EQ(rightButton(), nullptr);
  advance(0.02);
  ASSERT_NE(rightButton(), nullptr);
  EXPECT_EQ(rightButton()->title(), "Edit");
  EXPECT_EQ(rightButton()->style(), ui::BarButtonItemStyle::Bordered);
  advance(1.0);
  EXPECT_EQ(web().alpha(), 1.0);

  ASSERT_TRUE(rightButton()->sendAction());
  EXPECT_EQ(rightButton()->title(), "Done");
  EXPECT_EQ(rightButton()->style(), ui::BarButtonItemStyle::Done);
  ASSERT_TRUE(rightButton()->sendAction());
  EXPECT_EQ(rightButton()->title(), "Edit");
  EXPECT_EQ(web().pageScriptCalls(),
            (std::vector<std::string>{"ZD.tappedBarButton()", "ZD.tappedBarButton()"}));

  ui_test::expectGolden(navigation_->view(), "zd_web_nav_bar_button");
}

TEST_F(ZDWebNavigation, BackThawsThePageBelowUnderItsFrozenPicture) {
  servePage(kStartPath, pageCallingAfter("Start page text", "zuraduzav://action/domLoaded"));
  // Going back loads the start page again; it reveals itself five seconds later.
  servePage(kStartPath, pageCallingAfter("Start page text", "zuraduzav://action/domLoaded", 5));
  servePage("/web_content/second", pageCallingAfter("Second page text", "zuraduzav://action/domLoaded"));
  open();
  waitFor(kStartPath);
  auto* first = dynamic_cast<ZDWebNavContentController*>(navigation_->topViewController());
  ASSERT_NE(first, nullptr);
  click("zuraduzav://action/startLoading?title=Second");
  click("/web_content/second");
  waitFor("/web_content/second");
  ASSERT_EQ(navigation_->viewControllers().size(), 2u);

  // Back, as the bar's back button does it.
  navigation_->navigationBar().backButton()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  advance(1.0);
  ASSERT_EQ(navigation_->viewControllers().size(), 1u);
  EXPECT_EQ(web().alpha(), 0.0);
  EXPECT_EQ(web().superview(), &first->view());
  EXPECT_EQ(web().frame(), first->view().bounds());
  // The start page's picture shows while the web view goes back.
  ASSERT_NE(first->frozenPicture(), nullptr);
  EXPECT_EQ(first->frozenPicture()->superview(), &first->view());
  ui_test::expectGolden(navigation_->view(), "zd_web_nav_back_frozen");

  ASSERT_TRUE(pumpUntil([&] { return shows(kStartPath) && requestsFor(kStartPath).size() == 2; }));
  advance(5.0);
  EXPECT_EQ(first->frozenPicture()->superview(), nullptr);
  EXPECT_EQ(web().alpha(), 1.0);
}

TEST_F(ZDWebNavigation, NavPopPops) {
  servePage(kStartPath, pageCallingAfter("Start", "zuraduzav://action/domLoaded"));
  open();
  waitFor(kStartPath);
  click("zuraduzav://action/startLoading?title=Next");
  advance(1.0);
  ASSERT_EQ(navigation_->viewControllers().size(), 2u);
  click("zuraduzav://action/navPop");
  advance(1.0);
  EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

TEST_F(ZDWebNavigation, ControllerLinkPushesTheNamedPageWithItsOption) {
  servePage(kStartPath, pageCallingAfter("Start", "zuraduzav://action/domLoaded"));
  open();
  waitFor(kStartPath);
  plat::ScopedLogSink sink(logSink());
  click("zuraduzav://controller/Scores?leaderboardId=12%2034&color=red");
  advance(1.0);
  auto* pushed = dynamic_cast<ScoresPage*>(navigation_->topViewController());
  ASSERT_NE(pushed, nullptr);
  EXPECT_EQ(pushed->leaderboardId, "12 34");
  // A key the page does not register is the loader's to refuse.
  EXPECT_TRUE(logged("ControllerLoader received unknown key color = red"));
  // A name the loader does not know pushes nothing.
  click("zuraduzav://controller/NoSuchPage");
  advance(1.0);
  EXPECT_EQ(navigation_->viewControllers().size(), 2u);
}

// The web stack is a framed stack without the content frame: its pages keep their own views, and a
// native page pushed by the web content gets a context record and its bottom view.
TEST_F(ZDWebNavigation, NativePagesGetTheFramedStacksTreatmentWithoutAFrame) {
  servePage(kStartPath, pageCallingAfter("Start", "zuraduzav://action/domLoaded"));
  open();
  waitFor(kStartPath);
  ui::ViewController* first = navigation_->topViewController();
  EXPECT_EQ(dynamic_cast<ZDFramedContentWrapperView*>(&first->view()), nullptr);
  EXPECT_EQ(navigation_->frameView(), nullptr);
  click("zuraduzav://controller/Scores?leaderboardId=7");
  advance(1.0);
  auto* pushed = dynamic_cast<ScoresPage*>(navigation_->topViewController());
  ASSERT_NE(pushed, nullptr);
  EXPECT_EQ(dynamic_cast<ZDFramedContentWrapperView*>(&pushed->view()), nullptr);
  ASSERT_EQ(navigation_->controllerInfos().size(), 2u);
  EXPECT_EQ(navigation_->controllerInfos().back().controller.get(), pushed);
  EXPECT_EQ(navigation_->customBottomView(), pushed->bottom.get());
  EXPECT_TRUE(navigation_->visibilityDoes().showBottomView);
  // The bar stays for the next page, though a page asked for it hidden and that one has no right
  // bar button.
  navigation_->setNavigationBarHidden(true, false);
  click("zuraduzav://controller/Scores?leaderboardId=8");
  advance(1.0);
  ASSERT_EQ(navigation_->controllerInfos().size(), 3u);
  EXPECT_FALSE(navigation_->isNavigationBarHidden());
  click("zuraduzav://action/navPop");
  click("zuraduzav://action/navPop");
  advance(1.0);
  EXPECT_EQ(navigation_->controllerInfos().size(), 1u);
  EXPECT_EQ(navigation_->customBottomView(), nullptr);
}

TEST_F(ZDWebNavigation, UnknownActionIsLoggedWithItsSecretsMasked) {
  servePage(kStartPath, pageCallingAfter("Start", "zuraduzav://action/domLoaded"));
  open();
  waitFor(kStartPath);
  plat::ScopedLogSink sink(logSink());
  click("zuraduzav://action/fly?oauth_token=secret-token");
  EXPECT_TRUE(logged("Performing action: zuraduzav://action/fly"));
  EXPECT_TRUE(logged("Unhandled action! zuraduzav://action/fly"));
  for (const std::string& line : logLines_) EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
  EXPECT_EQ(navigation_->viewControllers().size(), 1u);
  EXPECT_TRUE(shows(kStartPath));
}

TEST_F(ZDWebNavigation, PagesFromAnotherHostCannotDriveTheStack) {
  servePage(kStartPath, pageCallingAfter("Start", "zuraduzav://action/domLoaded"));
  open();
  waitFor(kStartPath);
  const std::string otherHost = "http://127.0.0.2:" + std::to_string(server_.port()) + "/";
  web().loadHTMLString("<p>Elsewhere</p>", ns::URL::URLWithString(otherHost));
  ASSERT_TRUE(pumpUntil([&] { return web().pageURL() == ns::URL::URLWithString(otherHost); }));
  click("zuraduzav://action/startLoading?title=Evil");
  click("zuraduzav://controller/Scores?leaderboardId=1");
  click("zuraduzav://action/dismissNavController");
  advance(1.0);
  EXPECT_EQ(navigation_->viewControllers().size(), 1u);
  EXPECT_EQ(ZuraDuzav::getRootController()->modalViewController(), navigation_.get());
}

// Another host's redirect to a "zuraduzav" link, followed from the service's page, drives nothing.
TEST_F(ZDWebNavigation, AnotherHostsRedirectCannotDriveTheStack) {
  standin::StandinServer elsewhere;
  standin::ScriptedReply redirect;
  redirect.path = "/moved";
  redirect.status = 302;
  redirect.headers = {{"Location", "zuraduzav://action/dismissNavController"}};
  redirect.requireSignature = false;
  elsewhere.scriptReply(redirect);
  servePage(kStartPath, pageCallingAfter("Start", "zuraduzav://action/domLoaded"));
  open();
  waitFor(kStartPath);
  click(elsewhere.baseUrl() + "moved");
  ASSERT_TRUE(pumpUntil([&] { return !web().isLoading(); }));
  advance(1.0);
  EXPECT_EQ(ZuraDuzav::getRootController()->modalViewController(), navigation_.get());
  EXPECT_TRUE(shows(kStartPath));
}

TEST_F(ZDWebNavigation, ScriptValuesAreEscaped) {
  servePage(kStartPath, pageCallingAfter("Start", "zuraduzav://action/domLoaded"));
  servePage("/web_content/it's", "<p>Quoted</p>");
  open();
  waitFor(kStartPath);
  navigation_->pushURLString("it's");
  ASSERT_TRUE(pumpUntil([&] { return shows("/web_content/it's"); }));
}

TEST_F(ZDWebNavigation, BarButtonImageIsFetchedWithoutBlocking) {
  servePage(kStartPath, pageCallingAfter("Start", "zuraduzav://action/domLoaded"));
  servePage("/images/star.png", test_support::pngFile(20, 20), false, "image/png", 0.3);
  open();
  waitFor(kStartPath);
  click("zuraduzav://action/startLoading?title=Stars");
  advance(1.0);
  // The stand-in answers 0.3 s late; the action comes back at once.
  const auto before = std::chrono::steady_clock::now();
  click("zuraduzav://action/addBarButton?barButtonImage=" + server_.baseUrl() + "images/star.png");
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count(), 0.25);
  EXPECT_EQ(rightButton(), nullptr);
  ASSERT_TRUE(pumpUntil([&] { return !requestsFor("/images/star.png").empty(); }));
  pumpFor(0.5);
  advance(0.11);
  ASSERT_NE(rightButton(), nullptr);
  ASSERT_NE(rightButton()->image(), nullptr);
  EXPECT_EQ(rightButton()->style(), ui::BarButtonItemStyle::Plain);

  // An image that does not come leaves the button as it is.
  ui::BarButtonItem* star = rightButton();
  plat::ScopedLogSink sink(logSink());
  click("zuraduzav://action/addBarButton?barButtonImage=" + server_.baseUrl() + "images/missing.png");
  ASSERT_TRUE(pumpUntil([&] { return logged("A bar button's image did not download; no button is added"); }));
  advance(0.2);
  EXPECT_EQ(rightButton(), star);
}

TEST_F(ZDWebNavigation, LoadFailureAlertsAndClosesAStackThatDismissesAtItsRoot) {
  // Every try is dropped: a request on a reused connection that drops is sent again.
  standin::ScriptedReply broken;
  broken.path = kStartPath;
  broken.disconnect = true;
  broken.repeat = true;
  server_.scriptReply(broken);
  for (bool dismissOnPopToRoot : {true, false}) {
    SCOPED_TRACE(dismissOnPopToRoot ? "dismisses at its root" : "stays");
    plat::ScopedLogSink sink(logSink());
    open(dismissOnPopToRoot);
    ASSERT_TRUE(pumpUntil([&] { return !ui::AlertView::visibleAlerts().empty(); }));
    ns::Ref<ui::AlertView> alert = ui::AlertView::visibleAlerts().front();
    EXPECT_EQ(alert->title(), "Failed to load");
    EXPECT_EQ(alert->message(),
              "Sorry, but we had a problem displaying this screen.  Please try again soon.");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
    EXPECT_TRUE(logged("ZDWebNavController load error: "));
    advance(1.0);
    EXPECT_EQ(ZuraDuzav::getRootController()->modalViewController() == nullptr, dismissOnPopToRoot);
    alert->dismissWithClickedButtonIndex(0, false);
    ZuraDuzav::dismissRootController();
    advance(1.0);
  }
}

TEST_F(ZDWebNavigation, CancelledLoadIsNoFailure) {
  servePage(kStartPath, pageCallingAfter("Start", "zuraduzav://action/domLoaded"));
  open();
  waitFor(kStartPath);
  navigation_->webViewDidFailLoadWithError(web(), ns::URLError(ns::URLErrorCancelled, "cancelled"));
  navigation_->webViewDidFailLoadWithError(
      web(), ns::Error{ui::WebView::kErrorDomain, ui::WebView::kErrorFrameLoadInterrupted, "interrupted"});
  advance(1.0);
  EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
  EXPECT_EQ(ZuraDuzav::getRootController()->modalViewController(), navigation_.get());
}

TEST_F(ZDWebNavigation, PagesKnowTheirWebNavigation) {
  servePage(kStartPath, pageCallingAfter("Start", "zuraduzav://action/domLoaded"));
  open();
  waitFor(kStartPath);
  EXPECT_EQ(ViewControllerZuraDuzav::webNavController(*navigation_->topViewController()), navigation_.get());
  auto plain = ZDNavigationController::navigationControllerWithRoot(ns::make<ui::ViewController>());
  EXPECT_EQ(ViewControllerZuraDuzav::webNavController(*plain->topViewController()), nullptr);
}

}  // namespace
