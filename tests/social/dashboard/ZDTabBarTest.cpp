// The tab bar: where its tabs sit, what showing, disabling and unloading do to the pages and the
// delegate, badges, fades and pulses, the tab-bar page's memory warnings, the segmented page header
// and the segment strip; and one golden picture of a bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/plat/system/Log.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDUserInterfaceRegistration.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "social/dashboard/tables/ZDTabbedPageHeaderController.h"
#include "social/dashboard/tabs/ZDSegmentedView.h"
#include "social/dashboard/tabs/ZDTabBar.h"
#include "social/dashboard/tabs/ZDTabBarController.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/social/dashboard/ZDBundleImages.h"

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Hands out pages by name (a navigation stack over a plain page) and records what the bar tells it.
class Recorder : public ZDTabBarDelegate {
 public:
  void tabBarDidDisableTabAtIndex(ZDTabBar&, std::size_t index) override {
    calls.push_back("disabledIndex " + std::to_string(index));
  }
  void tabBarDidDisableTabNamed(ZDTabBar&, const std::string& name) override {
    calls.push_back("disabledName " + name);
  }
  void tabBarDidDisableTabItem(ZDTabBar&, ZDTabBarItem& item) override {
    calls.push_back("disabledItem " + item.name());
  }
  // Each message is recorded as a kind and a value, so one vector shows both which calls came and
  // in what order.
  void tabBarDidSelectTabAtIndex(ZDTabBar&, std::size_t index) override {
    calls.push_back("index " + std::to_string(index));
  }
  void tabBarDidSelectTabNamed(ZDTabBar&, const std::string& name) override {
    calls.push_back("name " + name);
  }
  void tabBarDidSelectTabItem(ZDTabBar&, ZDTabBarItem& item) override {
    calls.push_back("item " + item.name());
  }
  void tabBarWillUnloadViewController(ZDTabBar&, ui::ViewController&, ZDTabBarItem& item) override {
    calls.push_back("unload " + item.name());
  }
  void tabBarDidLoadViewController(ZDTabBar&, ui::ViewController&, ZDTabBarItem& item) override {
    calls.push_back("loaded " + item.name());
  }
  // Requests go into loads and not into calls, so tests can check page loading apart from the
  // messages. The page sits in a navigation stack because a second tap needs something to pop.
  std::optional<ns::Ref<ui::ViewController>> tabBarLoadViewController(ZDTabBar&, const std::string& name,
                                                                      ZDTabBarItem&) override {
    loads.push_back(name);
    auto stack = ns::make<ui::NavigationController>(ns::make<ui::ViewController>());
    return ns::Ref<ui::ViewController>(stack);
  }
  // The page itself is not recorded, only that the message came and where it stood among the
  // others.
  void tabBarDidSelectViewController(ZDTabBar&, ui::ViewController*) override {
    calls.push_back("selectedPage");
  }

  std::vector<std::string> calls;
  std::vector<std::string> loads;
};

// Records the animated flag each time a stack is about to show a page. Simply appearing also
// reports here, so tests count the true values and not the entries.
class AnimatedPops : public ui::NavigationControllerDelegate {
 public:
  void navigationControllerWillShowViewController(ui::NavigationController&, ui::ViewController&,
                                                  bool animated) override {
    shown.push_back(animated);
  }
  std::vector<bool> shown;
};

class ZDTabBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZDRegisterUserInterface();
    bundle_.badges();
    // The defaults are shared between tests, and one test sets the approval to "NO". Both SetUp
    // and TearDown put back "YES", without which a tab may load its disabled-state page.
    ns::UserDefaults::standardUserDefaults().setObject(ns::Value("YES"), ZuraDuzav::kApprovalKey);
    container_ = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 480));
    // The bar fills the foot of the container: 431 + 49 = 480. Pages are expected to take the 431
    // points above it.
    bar_ = ns::make<ZDTabBar>(ui::Rect::make(0, 431, 320, 49));
    container_->addSubview(bar_);
    bar_->setDelegate(&recorder_);
  }
  void TearDown() override {
    ns::UserDefaults::standardUserDefaults().setObject(ns::Value("YES"), ZuraDuzav::kApprovalKey);
    ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 20.0);
  }
  // The page name and the tab name differ on purpose: tab("First") asks the delegate for
  // "FirstPage". Tabs are disabled and given badges by the tab name, while unloadTabBarItemNamed
  // takes the page name.
  ZDTabBarItem& tab(const std::string& name) {
    return bar_->addViewController(name + "Page", name, nullptr, nullptr, nullptr);
  }
  // Gives null for a tab whose page is not loaded, so show the tab before using the result.
  ui::NavigationController* stackOf(ZDTabBarItem& item) {
    return dynamic_cast<ui::NavigationController*>(item.viewController());
  }

  ui_test::VirtualClock clock_;
  zd_test::BundleImages bundle_{"tab_bar_bundle"};
  // Declared before the container and the bar, so it is destroyed after them and the bar's
  // delegate stays valid to the end.
  Recorder recorder_;
  ns::Ref<ui::View> container_;
  ns::Ref<ZDTabBar> bar_;
};

TEST_F(ZDTabBarTest, FourTabsShareABarWithoutPaddingsEqually) {
  for (const char* name : {"A", "B", "C", "D"}) tab(name);
  bar_->layoutSubviews();
  // 320 points shared by four tabs gives 80 each.
  const double xs[] = {0, 80, 160, 240};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(bar_->items()[i]->frame(), ui::Rect::make(xs[i], 0, 80, 49)) << i;
  }
  // The first tab has no neighbour on its left, so its border stays hidden; the border starts with
  // the second tab.
  EXPECT_TRUE(bar_->items()[0]->borderImageView().isHidden());
  EXPECT_FALSE(bar_->items()[1]->borderImageView().isHidden());
  // Paddings and overlap come off the width first.
  bar_->leftPadding = 10;
  bar_->rightPadding = 6;
  bar_->overlap = 4;
  bar_->layoutSubviews();
  // (320 - 10 - 6 - 4) / 4 = 75. The overlap is taken off once for the whole bar, not once for
  // each tab, and the second tab starts after the left padding and one tab.
  EXPECT_EQ(bar_->items()[1]->frame(), ui::Rect::make(10 + 75, 0, 75, 49));
}

TEST_F(ZDTabBarTest, ASecondTapOnTheSelectedTabPopsItsStackToTheRootAnimated) {
  ZDTabBarItem& first = tab("First");
  ZDTabBarItem& second = tab("Second");
  // A stack exists only after its tab has been shown, so both are shown first. The last call
  // returns to the first tab, which makes the later switch to the second a real change.
  bar_->showTab(first);
  bar_->showTab(second);
  bar_->showTab(first);
  for (ZDTabBarItem* item : {&first, &second}) {
    stackOf(*item)->pushViewController(ns::make<ui::ViewController>(), false);
  }
  // Attached after the pushes above, so those do not show up in the record.
  AnimatedPops pops;
  stackOf(first)->setDelegate(&pops);
  stackOf(second)->setDelegate(&pops);
  bar_->showTab(second);
  EXPECT_EQ(stackOf(first)->viewControllers().size(), 2u) << "tapping another pops nothing";
  EXPECT_EQ(stackOf(second)->viewControllers().size(), 2u);
  // Appearing shows the top page without animation; only a pop animates.
  EXPECT_EQ(std::count(pops.shown.begin(), pops.shown.end(), true), 0);
  // The second tab is already selected, so this tap pops its stack from two pages to one. The
  // first tab's stack must keep both.
  second.didTapTabItem();
  EXPECT_EQ(stackOf(second)->viewControllers().size(), 1u);
  EXPECT_EQ(std::count(pops.shown.begin(), pops.shown.end(), true), 1);
  EXPECT_EQ(stackOf(first)->viewControllers().size(), 2u);
}

TEST_F(ZDTabBarTest, TabsShowTheirPageAboveTheBarAndHideTheOthers) {
  ZDTabBarItem& first = tab("First");
  ZDTabBarItem& second = tab("Second");
  bar_->showTab(first);
  // The reference stays usable after the switch to the second tab, because leaving a tab hides its
  // page and does not unload it.
  ui::View& page = first.viewController()->view();
  EXPECT_EQ(page.superview(), container_.get());
  EXPECT_EQ(page.frame(), ui::Rect::make(0, 0, 320, 431));
  // The last subview is drawn on top, so the bar must stay last after a page has been added.
  EXPECT_EQ(container_->subviews().back().get(), bar_.get()) << "the page goes below the bar";
  bar_->showTab(second);
  EXPECT_TRUE(page.isHidden());
  EXPECT_EQ(bar_->selectedTab(), &second);
  // The exact order is part of the contract: the page is loaded, then reported as selected, and
  // then the tab is named as an item, by name and by index. Both tabs load here because each is
  // shown for the first time.
  EXPECT_EQ(recorder_.calls, (std::vector<std::string>{
                                 "loaded First", "selectedPage", "item First", "name First", "index 0",
                                 "loaded Second", "selectedPage", "item Second", "name Second", "index 1"}));
}

TEST_F(ZDTabBarTest, ASegmentLoadsNothingAndSendsOnlyTheThreeSelectionNotifications) {
  tab("Page");
  ZDTabBarItem& segment = bar_->addSegmentNamed("Segment", nullptr, nullptr, nullptr);
  // The segment has index 1, as segments and pages are counted in one list. With no page behind
  // it, neither a "loaded" nor a "selectedPage" message may appear.
  bar_->showTab(segment);
  EXPECT_EQ(segment.viewController(), nullptr);
  EXPECT_TRUE(recorder_.loads.empty());
  EXPECT_EQ(recorder_.calls, (std::vector<std::string>{"item Segment", "name Segment", "index 1"}));
  recorder_.calls.clear();
  bar_->showTab(segment, false, false);
  EXPECT_TRUE(recorder_.calls.empty()) << "without notifying";
}

TEST_F(ZDTabBarTest, BeforeApprovalATabLoadsItsDisabledStatePageAndAfterAnUnloadItsOwn) {
  ns::UserDefaults::standardUserDefaults().setObject(ns::Value("NO"), ZuraDuzav::kApprovalKey);
  // The last argument is the page to load in place of "Profile" while approval is missing.
  ZDTabBarItem& item = bar_->addViewController("Profile", "Me", nullptr, nullptr, nullptr, "Welcome");
  tab("Other");
  bar_->showTab(item);
  // Approval matters when a page is loaded, not when it is shown. Coming back to the tab therefore
  // keeps the page already there, and loads has no third entry.
  ns::UserDefaults::standardUserDefaults().setObject(ns::Value("YES"), ZuraDuzav::kApprovalKey);
  bar_->showTabAtIndex(1);
  bar_->showTab(item);
  EXPECT_EQ(recorder_.loads, (std::vector<std::string>{"Welcome", "OtherPage"})) << "loaded pages stay";
  // The item is the selected tab at this point, so this call leaves it alone and it has to be
  // unloaded by name of its own object. Only then can its real page be loaded.
  bar_->unloadAllInactiveTabs();
  bar_->unloadTabBarItem(item);
  bar_->showTab(item);
  EXPECT_EQ(recorder_.loads.back(), "Profile");
}

TEST_F(ZDTabBarTest, AMemoryWarningUnloadsEveryPageButTheSelectedOneWhichComesBackOnItsTab) {
  auto controller = ns::make<ZDTabBarController>(ui::Rect::make(0, 0, 320, 480));
  // Hands out pages for this controller in place of the fixture's recorder, whose messages belong
  // to the other bar.
  Recorder pages;
  controller->tabBar().setDelegate(&pages);
  controller->addViewController("One", "One", std::nullopt, std::nullopt, std::nullopt);
  // The trailing 3 is the badge's starting value, which is in place before the tab has ever been
  // shown.
  controller->addViewController("Two", "Two", std::nullopt, std::nullopt, std::nullopt, 3);
  EXPECT_EQ(controller->tabBarItems()[1]->badgeView().value(), 3);
  controller->showTabAtIndex(0);
  controller->showTabAtIndex(1);
  // Keeps the first page alive through the unload, so that its view can be checked as taken out of
  // its superview.
  ns::Ref<ui::ViewController> first(controller->tabBarItems()[0]->viewController());
  // Sent through the notification centre, as the system's warning would be, so the test also
  // covers that the controller listens for it.
  ns::NotificationCenter::defaultCenter().postNotification(
      ui::kApplicationDidReceiveMemoryWarningNotification);
  EXPECT_EQ(controller->tabBarItems()[0]->viewController(), nullptr);
  EXPECT_NE(controller->tabBarItems()[1]->viewController(), nullptr);
  EXPECT_EQ(first->view().superview(), nullptr);
  pages.calls.clear();
  controller->showTabAtIndex(0);
  EXPECT_NE(controller->tabBarItems()[0]->viewController(), nullptr);
  EXPECT_EQ(pages.calls.front(), "loaded One");
  // The recorder is declared after the controller and is destroyed first, so the bar has to let go
  // of it here.
  controller->tabBar().setDelegate(nullptr);
}

TEST_F(ZDTabBarTest, UnloadingTheSelectedTabReloadsItAndTheOnlyTabStays) {
  ZDTabBarItem& only = tab("Only");
  bar_->showTab(only);
  std::vector<std::string> lines;
  {
    // The sink is limited to this block, so exactly one line is expected: the refusal to unload
    // the only tab. Its page stays loaded.
    plat::ScopedLogSink sink([&](plat::LogLevel, const char* line) { lines.emplace_back(line); });
    bar_->unloadTabBarItemNamed("OnlyPage");
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Couldn't unload ZDTabBarItem OnlyPage because it's the only one!"),
            std::string::npos);
  EXPECT_EQ(recorder_.loads.size(), 1u);
  EXPECT_NE(only.viewController(), nullptr);

  tab("Second");
  // Holding the old page stops its address from being reused, so the comparison of pointers below
  // really proves that a new page was made.
  ns::Ref<ui::ViewController> before(only.viewController());
  bar_->unloadTabBarItemNamed("OnlyPage");
  EXPECT_EQ(bar_->selectedTab(), &only);
  EXPECT_NE(only.viewController(), before.get()) << "freshly loaded";
  // With another tab to move to, the bar shows that one, unloads the page and comes back. That is
  // why "SecondPage" is loaded between the two loads of "OnlyPage".
  EXPECT_EQ(recorder_.loads, (std::vector<std::string>{"OnlyPage", "SecondPage", "OnlyPage"}));
}

TEST_F(ZDTabBarTest, DisablingReportsTheDisabledTabAndIgnoresTapsUntilEnabled) {
  tab("First");
  ZDTabBarItem& second = tab("Second");
  bar_->disableTabNamed("Second");
  // Disabling reports in the same order as selecting: item, name, index. The tab need not be
  // selected or loaded for that.
  EXPECT_EQ(recorder_.calls,
            (std::vector<std::string>{"disabledItem Second", "disabledName Second", "disabledIndex 1"}));
  // The tap is dropped entirely. No tab was shown before, so the selection is still null and no
  // page has been asked for.
  second.didTapTabItem();
  EXPECT_EQ(bar_->selectedTab(), nullptr);
  EXPECT_TRUE(recorder_.loads.empty());
  bar_->enableAllTabs();
  second.didTapTabItem();
  EXPECT_EQ(bar_->selectedTab(), &second);
}

TEST_F(ZDTabBarTest, TheDisabledOverlayShadesTheTabAndCarriesTheIconWhenTheBarHasOne) {
  auto icon = ui_test::paintedImage(20, 12, [](int, int) { return Rgba{255, 255, 255, 255}; });
  auto image = ui_test::paintedImage(30, 30, [](int, int) { return Rgba{0, 0, 255, 255}; });
  // The last argument is the tab's own disabled image. Without it the bar shades the tab with an
  // overlay, and with it the picture is swapped instead, as the third tab shows.
  ZDTabBarItem& plain = bar_->addViewController("A", "A", image, image, nullptr);
  bar_->disableTab(plain);
  ASSERT_NE(plain.overlayView(), nullptr);
  // The bar has no overlay icon yet, so the overlay is only a shade and the tab's image remains
  // visible through it.
  EXPECT_TRUE(plain.overlayView()->subviews().empty());
  EXPECT_FALSE(plain.imageView().isHidden());
  EXPECT_EQ(plain.overlayView()->backgroundColour().alpha, 91.0 / 255.0);

  bar_->disabledOverlayIconImage = icon;
  ZDTabBarItem& withIcon = bar_->addViewController("B", "B", image, image, nullptr);
  bar_->disableTab(withIcon);
  ASSERT_NE(withIcon.overlayView(), nullptr);
  ASSERT_EQ(withIcon.overlayView()->subviews().size(), 1u);
  // The icon is 20 by 12. No layout has divided the bar yet, so its x comes from the full width of
  // 320: (320 - 20) / 2 = 150.
  EXPECT_EQ(withIcon.overlayView()->subviews()[0]->frame(), ui::Rect::make((320 - 20) / 2.0, 5, 320, 12));
  EXPECT_TRUE(withIcon.imageView().isHidden());
  bar_->layoutSubviews();
  // There are two tabs by now, so each is 320 / 2 = 160 wide, and the overlay follows its tab. It
  // must also stay the last subview, or the tab's own views would cover it.
  EXPECT_EQ(withIcon.overlayView()->frame(), ui::Rect::make(0, 0, 160, 49));
  EXPECT_EQ(withIcon.overlayView()->subviews()[0]->frame().origin.y, -5);
  EXPECT_EQ(withIcon.subviews().back().get(), withIcon.overlayView());

  ZDTabBarItem& withDisabledImage = bar_->addViewController("C", "C", image, image, icon);
  bar_->disableTab(withDisabledImage);
  // The tab's own disabled image wins even though the bar has an overlay icon.
  EXPECT_EQ(withDisabledImage.overlayView(), nullptr);
  EXPECT_EQ(withDisabledImage.imageView().image(), icon);
  bar_->enableAllTabs();
  // Enabling must undo both halves of disabling: the overlay goes and the hidden image comes back.
  EXPECT_EQ(withIcon.overlayView(), nullptr);
  EXPECT_FALSE(withIcon.imageView().isHidden());
}

TEST_F(ZDTabBarTest, BadgeCentresFollowTheirFormulas) {
  ZDTabBarItem& item = tab("A");
  tab("B");
  item.setBadgeValue("7");
  bar_->layoutSubviews();
  // Items 160 x 49; the badge is 29 x 29; offset (20, -15).
  EXPECT_EQ(item.badgeView().center(),
            (ui::Point{std::floor(160 - 14.5 + 20) + 0.5, std::floor(14.5 - 15) + 0.5}));
  bar_->placeBadgeTopRight = false;
  bar_->badgeOffset = ui::Point{-3, 4};
  bar_->layoutSubviews();
  // Without the top right placing, the offset starts from the middle of the tab: x = 80 - 3 + 0.5
  // = 77.5 and y = floor(28.5) + 0.5 = 28.5.
  EXPECT_EQ(item.badgeView().center(), (ui::Point{80 - 3 + 0.5, std::floor(24.5 + 4) + 0.5}));
  EXPECT_FALSE(item.badgeView().isHidden());
  // Zero hides the badge. A name that no tab has is ignored, so the value 5 below must not turn up
  // on this one.
  bar_->setBadgeValue(0, "A");
  EXPECT_TRUE(item.badgeView().isHidden());
  bar_->setBadgeValue(5, "Nobody");
  EXPECT_TRUE(item.badgeView().isHidden());
}

TEST_F(ZDTabBarTest, SegmentsOfStyleTwoFadeTheirImageInATenthOfASecond) {
  auto bar = ns::make<ZDTabBar>(ui::Rect::make(0, 0, 200, 30));
  bar->style = 2;
  auto image = ui_test::paintedImage(60, 30, [](int, int) { return Rgba{255, 0, 0, 255}; });
  ZDTabBarItem& first = bar->addSegmentNamed("A", image, image, nullptr);
  ZDTabBarItem& second = bar->addSegmentNamed("B", image, image, nullptr);
  bar->layoutSubviews();
  // In this style the tabs do not share out the bar's 200 points; the rest stays empty after the
  // second segment.
  EXPECT_EQ(second.frame(), ui::Rect::make(60, 0, 60, 30)) << "as wide as its image, after the ones before";
  EXPECT_EQ(first.imageView().alpha(), 0);
  // Drops the animations recorded so far, so the first block below is the one started by showTab.
  ui::Animations::shared().clear();
  bar->showTab(first);
  ASSERT_FALSE(ui::Animations::shared().blocks().empty());
  EXPECT_EQ(ui::Animations::shared().blocks()[0].duration, ZDTabBarItem::kFadeSeconds);
  // alpha() gives the final value as soon as the fade starts, while presentationAlpha() gives what
  // is on screen at the clock's time. The clock stops inside the fade, so the shown value lies
  // between 0 and 1.
  EXPECT_EQ(first.imageView().alpha(), 1);
  EXPECT_EQ(second.imageView().alpha(), 0);
  clock_.advance(0.05);
  EXPECT_GT(first.imageView().presentationAlpha(), 0.0);
  EXPECT_LT(first.imageView().presentationAlpha(), 1.0);
}

TEST_F(ZDTabBarTest, AnActiveTabOfAPulsingBarPulsesEveryOneAndThreeQuarterSecondsUntilInactive) {
  bar_->pulse = true;
  ZDTabBarItem& first = tab("First");
  ZDTabBarItem& second = tab("Second");
  bar_->showTab(first);
  // Counts only blocks with the pulse's duration, so that fades started by a change of tab are
  // left out.
  auto pulses = [] {
    int count = 0;
    for (const ui::Animations::Block& block : ui::Animations::shared().blocks()) {
      if (block.duration == ZDTabBarItem::kPulseSeconds) ++count;
    }
    return count;
  };
  // The first pulse began in showTab and is cleared from the record, so the counts below start
  // from the next one.
  ui::Animations::shared().clear();
  EXPECT_EQ(first.imageView().alpha(), 0.5);
  // One full period later the pulse turns round: the target goes from 0.5 to 1.0, and after
  // another period back to 0.5. Each turn is one new block.
  clock_.advance(1.75);
  EXPECT_EQ(pulses(), 1);
  EXPECT_EQ(first.imageView().alpha(), 1.0);
  clock_.advance(1.75);
  EXPECT_EQ(pulses(), 2);
  EXPECT_EQ(first.imageView().alpha(), 0.5);
  // The other tab pulses now; the first one fades back to full and stays.
  bar_->showTab(second);
  // Four more periods show that no pulse of the first tab is still waiting to start. They turn the
  // second tab's target four times, 1.0, 0.5, 1.0, 0.5, which is why it ends at 0.5.
  for (int step = 0; step < 4; ++step) {
    clock_.advance(1.75);
    EXPECT_EQ(first.imageView().presentationAlpha(), 1.0) << step;
  }
  EXPECT_EQ(second.imageView().alpha(), 0.5);
}

TEST_F(ZDTabBarTest, TheBarSlidesAwayAndBack) {
  ZDTabBarItem& first = tab("First");
  bar_->showTab(first);
  bar_->hideTabBar();
  // The page takes the full 480 points before the clock moves, so there is content behind the bar
  // while it slides away. The bar is hidden only after the slide.
  EXPECT_EQ(first.viewController()->view().frame(), ui::Rect::make(0, 0, 320, 480));
  clock_.advance(0.3);
  EXPECT_TRUE(bar_->isHidden());
  bar_->showTabBar();
  // The bar has to be visible from the start of its way back. The page's shorter frame is checked
  // only when the slide is over.
  EXPECT_FALSE(bar_->isHidden());
  clock_.advance(0.3);
  EXPECT_EQ(first.viewController()->view().frame(), ui::Rect::make(0, 0, 320, 431));
  EXPECT_EQ(bar_->frame(), ui::Rect::make(0, 431, 320, 49));
}

// Stands in for the page that owns the header and notes which tab's call it received.
class TabTarget final : public ns::Object {
 public:
  std::vector<std::string> calls;

 private:
  ~TabTarget() override = default;
};

TEST_F(ZDTabBarTest, PageHeaderShowsItsFirstTabQuietlyAndMakesEachTabsCall) {
  auto header = ns::make<ZDTabbedPageHeaderController>();
  // The bar is put in before the tabs, since addTab adds them to it.
  header->setTabBar(ns::make<ZDTabBar>(ui::Rect::make(0, 0, 320, 40)));
  auto target = ns::make<TabTarget>();
  header->setCallbackTarget(target.get());
  header->addTab("Friends", [](ns::Object& to) { dynamic_cast<TabTarget&>(to).calls.push_back("friends"); });
  header->addTab("Everyone",
                 [](ns::Object& to) { dynamic_cast<TabTarget&>(to).calls.push_back("everyone"); });
  // Adding the first tab selects it without making its call, so a page can set up its header
  // without being told to load anything.
  EXPECT_EQ(header->tabBar()->selectedTab(), header->tabBar()->items()[0].get());
  EXPECT_TRUE(target->calls.empty());
  header->tabBar()->items()[1]->didTapTabItem();
  header->tabBar()->items()[0]->didTapTabItem();
  EXPECT_EQ(target->calls, (std::vector<std::string>{"everyone", "friends"}));
  // Showing a tab from code is quiet as well; only the two taps above made calls, so the size
  // stays at 2.
  header->showTab("Everyone");
  EXPECT_EQ(target->calls.size(), 2u);
  header->setBadgeValue(2, "Everyone");
  EXPECT_EQ(header->tabBar()->items()[1]->badgeView().value(), 2);
}

TEST_F(ZDTabBarTest, ThePageHeaderComesFromItsInterfaceFileWithItsSegmentStrip) {
  // The loader builds class and file names from these settings, and "TabbedPageHeader" is found
  // only when both are in place. They are global, so the test sets them itself.
  ZDControllerLoader::setClassNamePrefix(ZDUserInterfaceHooks::kClassNamePrefix);
  ZDControllerLoader::setAssetFileSuffix(ZDUserInterfaceHooks::kAssetFileSuffix);
  struct Case {
    ui::Size screen;
    ZDScreenClass screenClass;
    double width, height;
  };
  // The screen and the screen class passed to the loader must agree, because the strip picks its
  // height from the screen while the loader picks the interface file from the class.
  for (const Case test :
       {Case{{320, 480}, {false, false}, 320, 33}, Case{{768, 1024}, {true, true}, 640, 40}}) {
    ui::Screen::mainScreen().configure(test.screen, 1.0, 20.0);
    ns::Ref<ui::ViewController> loaded =
        ZDControllerLoader::load("TabbedPageHeader", nullptr, test.screenClass);
    auto* header = dynamic_cast<ZDTabbedPageHeaderController*>(loaded.get());
    ASSERT_NE(header, nullptr);
    ASSERT_NE(dynamic_cast<ZDSegmentedView*>(header->tabBar()), nullptr) << "the tabBar outlet";
    EXPECT_EQ(header->tabBar()->superview(), &header->view());
    EXPECT_EQ(header->view().frame(), ui::Rect::make(0, 0, test.width, test.height));
    EXPECT_EQ(header->tabBar()->frame().size.height, test.height);
    // The overlapping segments end on the header's edges, not past them.
    for (const char* name : {"All Time", "Today", "This week"}) header->addTab(name, {});
    header->tabBar()->layoutSubviews();
    for (const ns::Ref<ZDTabBarItem>& item : header->tabBar()->items()) {
      // A segment's frame is relative to the bar, so it is brought into the header's coordinates
      // before it is compared with the header's edges.
      const ui::Rect segment = item->convertRectToView(item->bounds(), &header->view());
      EXPECT_GE(segment.minX(), 0) << item->name();
      EXPECT_LE(segment.maxX(), test.width) << item->name();
    }
  }
  // Made in code (still on the large screen), the header builds the same view as its own.
  auto made = ns::make<ZDTabbedPageHeaderController>();
  EXPECT_EQ(made->view().frame().size.height, 40);
  EXPECT_NE(dynamic_cast<ZDSegmentedView*>(made->tabBar()), nullptr);
}

// A dashboard page that is not a stack.
class PlainTabPage final : public ZDViewController {};

TEST_F(ZDTabBarTest, APageSetsTheBadgeOfTheTabThatOwnsItsStack) {
  ns::Ref<ZDViewController> stacked = ns::make<PlainTabPage>();
  ns::Ref<ZDViewController> alone = ns::make<PlainTabPage>();
  // The factory hands out the page made above, so the test can talk to the very page that the tab
  // shows. Here the tab owns the stack around the page and not the page itself.
  ZDControllerLoader::registerController("ZDStackedPageController", [stacked] {
    return ns::Ref<ui::ViewController>(ZDFramedNavigationController::withRoot(stacked));
  });
  ZDControllerLoader::registerController("ZDLonePageController",
                                         [alone] { return ns::Ref<ui::ViewController>(alone); });
  ZDControllerLoader::setClassNamePrefix(ZDUserInterfaceHooks::kClassNamePrefix);
  auto controller = ns::make<ZDTabBarController>(ui::Rect::make(0, 0, 320, 480));
  controller->addViewController("StackedPage", "Stacked", std::nullopt, std::nullopt, std::nullopt);
  controller->addViewController("LonePage", "Lone", std::nullopt, std::nullopt, std::nullopt);
  // Both tabs are shown so that their pages are loaded; before that a page has no tab whose badge
  // it could set.
  controller->showTabAtIndex(0);
  controller->showTabAtIndex(1);
  stacked->setBadgeValue("4");
  alone->setBadgeValue("7");
  EXPECT_EQ(controller->tabBarItems()[0]->badgeView().value(), 4) << "through the page's stack";
  EXPECT_EQ(controller->tabBarItems()[1]->badgeView().value(), 7);
  // A page outside any tab sets nothing.
  ns::make<PlainTabPage>()->setBadgeValue("9");
  // The loader's table is global and its factories hold on to both pages, so they are taken out
  // again.
  ZDControllerLoader::unregisterController("ZDStackedPageController");
  ZDControllerLoader::unregisterController("ZDLonePageController");
}

TEST_F(ZDTabBarTest, TheSegmentStripIsThirtyThreePointsHighOrFortyOnALargeScreen) {
  struct Case {
    ui::Size screen;
    double height;
  };
  for (const Case test : {Case{{320, 480}, 33}, Case{{768, 1024}, 40}}) {
    ui::Screen::mainScreen().configure(test.screen, 1.0, 20.0);
    // The height of 10 is deliberately wrong: the strip replaces it with its own and keeps the
    // position and width it was given.
    auto strip = ns::make<ZDSegmentedView>(ui::Rect::make(4, 8, 300, 10));
    EXPECT_EQ(strip->frame(), ui::Rect::make(4, 8, 300, test.height));
    EXPECT_EQ(strip->style, 1);
    EXPECT_EQ(strip->badgeOffset, (ui::Point{-10, 2}));
  }
}

TEST_F(ZDTabBarTest, ALabelPaddedOffTheLeftEndsOnItsSegmentAndALongNameShrinksToFit) {
  // The scores page's strip in portrait: three segments across a framed table, names 28 points in.
  auto strip = ns::make<ZDSegmentedView>(ui::Rect::make(0, 0, 308, 33));
  strip->textAlignment = ui::TextAlignment::Left;
  // The rectangle is read as four insets and not as an area: 28 on the left, 2 at the top, 3 on
  // the right and 1 at the bottom.
  strip->labelPadding = ui::Rect::make(28, 2, 3, 1);
  for (const char* name : {"All Time", "Today", "This week"})
    strip->addSegmentNamed(name, nullptr, nullptr, nullptr);
  strip->layoutSubviews();
  for (const ns::Ref<ZDTabBarItem>& item : strip->items()) {
    SCOPED_TRACE(item->name());
    const ui::Label& label = *item->nameLabel();
    const ui::Size segment = item->bounds().size;
    // The width loses one point more than the left and right insets, while the height loses just
    // the top and bottom ones. A label that kept the segment's full width would run 28 points into
    // the next segment.
    EXPECT_EQ(label.frame(), ui::Rect::make(28, 2, segment.width - 28 - 3 - 1, segment.height - 2 - 1));
    // Measures the name in the font the label really draws with, so the check fails if the text
    // would be cut off.
    EXPECT_LE(ui::sizeWithFont(item->name(), label.fittedFont()).width, label.frame().size.width);
  }
  EXPECT_LT(strip->items()[2]->nameLabel()->fittedFont().pointSize, 14)
      << "\"This week\" needs less than 14 points";
}

TEST_F(ZDTabBarTest, ATabBarLooksRight) {
  bundle_.gameArt();
  // Room above the bar for the badges that stand out of it.
  auto root = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 69));
  root->setBackgroundColour(ui::Colour{0.85, 0.85, 0.85, 1});
  auto bar = ns::make<ZDTabBar>(ui::Rect::make(0, 20, 320, 49));
  root->addSubview(bar);
  bar->setBackgroundImage(ui_test::paintedImage(4, 49, [](int, int y) {
    // The shade runs from 70 in the top row to 70 - 48 = 22 in the bottom one, so it stays within
    // a byte.
    const auto shade = static_cast<std::uint8_t>(70 - y);
    return Rgba{shade, shade, static_cast<std::uint8_t>(shade + 20), 255};
  }));
  bar->activeItemBackgroundImage = ui_test::paintedImage(4, 49, [](int, int) {
    return Rgba{90, 110, 150, 255};
  });
  bar->dividerImage = ui_test::paintedImage(1, 49, [](int, int) { return Rgba{20, 20, 20, 255}; });
  auto icon = ui_test::paintedImage(24, 24, [](int x, int y) {
    // A disc of radius about 11 on a clear ground, so the bar's background shows around each icon.
    return (x - 12) * (x - 12) + (y - 12) * (y - 12) < 120 ? Rgba{230, 230, 230, 255} : Rgba{0, 0, 0, 0};
  });
  for (const char* name : {"Game", "Friends", "Chat", "More"})
    bar->addSegmentNamed(name, icon, icon, nullptr);
  // The tabs between them cover the states worth seeing: the first active, two with badges of one
  // and two digits, and the last disabled.
  bar->setBadgeValue(3, "Friends");
  bar->setBadgeValue(12, "Chat");
  bar->showTabAtIndex(0);
  bar->disableTabAtIndex(3);
  // Segments ask for no layout of their own.
  bar->setNeedsLayout();
  bar->layoutIfNeeded();
  // Lets any running fade finish, so the picture does not catch one half way.
  clock_.advance(1);
  ui_test::expectGolden(*root, "zd_tab_bar");
}

}  // namespace
