// Every frame of the dashboard's page changes over the running game, read from the view tree as each
// frame leaves it: the pages of the active tab's stack, its bar (the page whose item it shows) and its
// banner strip (the page whose banner it holds), each clipped as it shows. While the dashboard drops
// in on a launcher's page, no frame shows a second page; while a push or a pop slides, the two pages
// lie beside each other and no part of one lies over the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/bridge/VyrZuraDuzav.h"
#include "platform/ui/core/TestDriver.h"
#include "platform/ui/views/DrawnGeometry.h"
#include "platform/ui/views/NavigationBar.h"
#include "platform/ui/views/Window.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"
#include "tests/game/bridge/standin/ClientOverGame.h"
#include "tests/game/bridge/standin/DashboardPageWalk.h"
#include "tests/game/context/GameTestContext.h"

namespace {

// Longer than the drop (0.5 s) and a slide (0.35 s), in frames of 1/60 s.
constexpr int kTransitionFrames = 45;

// A part of a page as it shows on the screen.
struct Part {
  const ui::ViewController* page = nullptr;
  const char* what = "";
  ui::Rect visible;
};

// Where the view is drawn in this frame (its running animations applied), on the screen.
ui::Rect drawnOnScreen(const ui::View& view) {
  const ui::Rect own{view.bounds().origin, view.presentationBoundsSize()};
  const ui::Point a = ui::pointToWindowAsDrawn(view, own.origin);
  const ui::Point b = ui::pointToWindowAsDrawn(view, ui::Point{own.maxX(), own.maxY()});
  return ui::Rect::make(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// What of the view shows in this frame: where it is drawn, clipped by the views that clip it and by
// the screen; empty when it or a view it lies in is hidden, clear or out of the window.
ui::Rect visibleRect(ui::View& view) {
  ui::Rect visible = drawnOnScreen(view);
  const ui::View* top = &view;
  for (ui::View* at = &view; at != nullptr; at = at->superview()) {
    if (at->isHidden() || at->presentationAlpha() <= 0.01) return ui::Rect{};
    if (at != &view && at->clipsToBounds()) visible = visible.intersection(drawnOnScreen(*at));
    top = at;
  }
  if (top != &page_walk::window()) return ui::Rect{};
  const ui::Rect screen = page_walk::window().bounds();
  return visible.intersection(screen);
}

double area(const ui::Rect& rect) { return rect.isEmpty() ? 0 : rect.size.width * rect.size.height; }

using Pages = std::vector<ns::Ref<ui::ViewController>>;

// The pages on the active tab's stack.
Pages stackedPages() {
  ui::NavigationController* stack = ZuraDuzav::getActiveNavigationController();
  return stack != nullptr ? stack->viewControllers() : Pages{};
}

// The parts of the active tab's pages that show now, and of the pages that were on it (a pop takes a
// page off the stack as its slide begins).
std::vector<Part> shownParts(const Pages& before = {}) {
  std::vector<Part> parts;
  auto* stack = dynamic_cast<ZDFramedNavigationController*>(ZuraDuzav::getActiveNavigationController());
  if (stack == nullptr || !stack->isViewLoaded()) return parts;
  Pages pages = stack->viewControllers();
  for (const ns::Ref<ui::ViewController>& page : before) {
    if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
  }
  const auto add = [&](const ui::ViewController* page, const char* what, ui::View& view) {
    const ui::Rect visible = visibleRect(view);
    if (page != nullptr && area(visible) > 1) parts.push_back(Part{page, what, visible});
  };
  const ui::NavigationBar& bar = stack->navigationBar();
  for (const ns::Ref<ui::ViewController>& page : pages) {
    if (!page->isViewLoaded()) continue;
    add(page.get(), "page", page->view());
    if (bar.topItem() == &page->navigationItem()) add(page.get(), "bar", stack->navigationBar());
    ZDBannerFrame* banner = stack->bannerView();
    if (banner != nullptr && banner->bannerSubview() != nullptr &&
        stack->bannerCellForViewController(page.get()) == banner->bannerSubview())
      add(page.get(), "banner", *banner);
  }
  return parts;
}

std::string describe(const Part& part) {
  char text[160];
  std::snprintf(text, sizeof text, "the %s of %s (%g, %g, %g, %g)", part.what, part.page->title().c_str(),
                part.visible.origin.x, part.visible.origin.y, part.visible.size.width, part.visible.size.height);
  return text;
}

// Plays the transition frame by frame; returns the pages seen in the frame that showed the most.
// Each frame must keep the pages apart, and with `onePage` show no more than one. `before`: the pages
// on the stack before the transition.
std::size_t playChecking(bool onePage, const Pages& before = {}) {
  std::size_t most = 0;
  for (int frame = 1; frame <= kTransitionFrames; ++frame) {
    GameTestContext::Get().RunFrames(1);
    const std::vector<Part> parts = shownParts(before);
    std::set<const ui::ViewController*> pages;
    for (const Part& part : parts) pages.insert(part.page);
    most = std::max(most, pages.size());
    if (onePage && pages.size() > 1) {
      std::string seen;
      for (const Part& part : parts) seen += "\n  " + describe(part);
      ADD_FAILURE() << "frame " << frame << " shows " << pages.size() << " pages:" << seen;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
      for (std::size_t j = i + 1; j < parts.size(); ++j) {
        if (parts[i].page != parts[j].page && area(parts[i].visible.intersection(parts[j].visible)) > 1)
          ADD_FAILURE() << "frame " << frame << ": " << describe(parts[i]) << " lies over " << describe(parts[j]);
      }
    }
  }
  return most;
}

class DashboardTransitions : public ClientOverGame {
 protected:
  DashboardTransitions() : ClientOverGame(Install::approved, Names::shipped) {}

  void SetUp() override {
    ClientOverGame::SetUp();
    // No ticker message: the strip stays still.
    script("/tickers.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources></resources>");
    environment().server().setLeaderboards(
        {{{"id", "340083"}, {"name", "Classic"}}, {{"id", "340093"}, {"name", "Time attack"}}});
  }

  void TearDown() override {
    page_walk::close();
    ClientOverGame::TearDown();
  }
};

TEST_F(DashboardTransitions, TheDashboardDropsInOnALaunchersPageAloneInEveryFrame) {
  struct Launch {
    const char* name;
    std::function<void()> open;
    // The pages on the tab's stack once it has opened: its root and those the launcher pushed.
    std::size_t pages;
  };
  const Launch launches[] = {
      {"leaderboards", [] { VyrZuraDuzav::LaunchDashboardOn(SocialClient::DashboardPage::Leaderboards); }, 2},
      {"high scores", [] { VyrZuraDuzav::LaunchDashboardOnHighScores("340083"); }, 3},
      {"achievements", [] { VyrZuraDuzav::LaunchDashboardOnAchievements(); }, 2},
  };
  for (const Launch& launch : launches) {
    SCOPED_TRACE(launch.name);
    launch.open();
    EXPECT_EQ(playChecking(true), 1u) << "a page shows as the dashboard drops in";
    ui::NavigationController* stack = ZuraDuzav::getActiveNavigationController();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->viewControllers().size(), launch.pages);
    page_walk::close();
  }
}

TEST_F(DashboardTransitions, APushAndAPopKeepTheTwoPagesBesideEachOther) {
  ASSERT_NE(page_walk::openDashboard(), nullptr);
  page_check::Picture settled;
  ASSERT_TRUE(page_walk::rest(settled));
  ASSERT_NE(shownParts().size(), 0u);
  // The start page shows its banner and no bar; the pushed page its bar and no banner.
  ASSERT_TRUE(page_walk::tap("Leaderboards"));
  EXPECT_EQ(playChecking(false), 2u) << "the push slides";
  EXPECT_EQ(ZuraDuzav::getActiveNavigationController()->viewControllers().size(), 2u);
  ASSERT_TRUE(page_walk::rest(settled));
  ui::Button* back = ZuraDuzav::getActiveNavigationController()->navigationBar().backButton();
  ASSERT_NE(back, nullptr);
  const Pages before = stackedPages();
  ASSERT_TRUE(ui::TestDriver(page_walk::window()).tapView(*back));
  EXPECT_EQ(playChecking(false, before), 2u) << "the pop slides";
  EXPECT_EQ(ZuraDuzav::getActiveNavigationController()->viewControllers().size(), 1u);
}

}  // namespace
