// Scroll views under dragged touches: the threshold, limits with insets, paging's settling, the
// delegate's reports, and scrolling a rectangle into view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/core/TestDriver.h"
#include "platform/ui/system/Screen.h"
#include "platform/ui/views/ScrollView.h"
#include "platform/ui/views/Window.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// Drags a scroll view by simulated touches and checks both where its content ends up and which
// delegate calls it makes, in order. The journal writes each call as a string, with the horizontal
// offset for a scroll. The fixture's content is wider than the view but no taller, so all movement
// is horizontal, with offsets from 0 to 600 until a test adds insets. Ends of settling and of
// animation arrive only once the virtual clock advances, so tests look at the journal before and
// after that step.
class ScrollJournal final : public ui::ScrollViewDelegate {
 public:
  void scrollViewDidScroll(ui::ScrollView& view) override {
    events.push_back("scroll " + std::to_string(static_cast<int>(view.contentOffset().x)));
  }
  void scrollViewWillBeginDragging(ui::ScrollView&) override { events.push_back("begin"); }
  void scrollViewDidEndDragging(ui::ScrollView&, bool decelerate) override {
    events.push_back(decelerate ? "end, settling" : "end");
  }
  void scrollViewDidEndDecelerating(ui::ScrollView&) override { events.push_back("settled"); }
  void scrollViewDidEndScrollingAnimation(ui::ScrollView&) override { events.push_back("animation ended"); }
  std::vector<std::string> events;
};

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = ns::make<ui::Window>(ui::Screen::mainScreen().bounds());
    window_->makeKeyAndVisible();
    // In the window the view covers y 100 to 300, so drags along y 200 begin inside it. Its width
    // of 300 is also the page width, giving three pages in 900 points of content.
    scroll_ = ns::make<ui::ScrollView>(ui::Rect::make(0, 100, 300, 200));
    scroll_->setContentSize(ui::Size{900, 200});
    scroll_->setDelegate(&journal_);
    window_->addSubview(scroll_);
  }

  ui_test::VirtualClock clock_;
  ScrollJournal journal_;
  ns::Ref<ui::Window> window_;
  ns::Ref<ui::ScrollView> scroll_;
};

TEST_F(ScrollViewTest, ADragPastTheThresholdMovesTheContentWithinItsLimits) {
  ui::TestDriver driver(*window_);
  driver.drag(ui::Point{200, 200}, ui::Point{195, 200}, 1);
  EXPECT_TRUE(journal_.events.empty()) << "within the threshold";

  // Two steps of 50 points give one report each. The first is a full 50: the threshold is not
  // taken off the distance.
  driver.drag(ui::Point{200, 200}, ui::Point{100, 200}, 2);
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"begin", "scroll 50", "scroll 100", "end"}));
  EXPECT_FALSE(scroll_->isDragging());

  // From offset 100 a drag of 190 to the right would reach -90.
  driver.drag(ui::Point{100, 200}, ui::Point{290, 200}, 1);
  EXPECT_EQ(scroll_->contentOffset(), (ui::Point{0, 0})) << "no further than the content's start";
  scroll_->setContentInset(ui::EdgeInsets{0, 20, 0, 30});
  // Three drags of 280 points add up to 840, well past the limit of 600 + 30.
  driver.drag(ui::Point{290, 200}, ui::Point{10, 200}, 1);
  driver.drag(ui::Point{290, 200}, ui::Point{10, 200}, 1);
  driver.drag(ui::Point{290, 200}, ui::Point{10, 200}, 1);
  EXPECT_EQ(scroll_->contentOffset(), (ui::Point{630, 0})) << "the content's end plus the right inset";
  EXPECT_EQ(scroll_->minimumContentOffset(), (ui::Point{-20, 0}));
}

TEST_F(ScrollViewTest, PagingSettlesOnTheNearestPageOnTheNextTurn) {
  scroll_->setPagingEnabled(true);
  ui::TestDriver driver(*window_);
  // Offset 160 is just over half of a 300-point page, so page 1 is nearer. The move to 300 is
  // reported at once; only "settled" waits for the clock.
  driver.drag(ui::Point{250, 200}, ui::Point{90, 200}, 1);
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"begin", "scroll 160", "end, settling", "scroll 300"}));
  EXPECT_TRUE(scroll_->isDecelerating());
  clock_.advance(0.01);
  EXPECT_EQ(journal_.events.back(), "settled");
  EXPECT_FALSE(scroll_->isDecelerating());

  journal_.events.clear();
  // Goes from 300 to 360, and 60 is under the half page of 150.
  driver.drag(ui::Point{100, 200}, ui::Point{40, 200}, 1);
  clock_.advance(0.01);
  EXPECT_EQ(scroll_->contentOffset(), (ui::Point{300, 0})) << "less than half a page goes back";
  EXPECT_EQ(journal_.events.back(), "settled");
}

TEST_F(ScrollViewTest, ScrollingARectangleIntoViewMovesTheLeastDistance) {
  // The rectangle ends at 450, so its right edge meets the view's at 450 - 300 = 150.
  scroll_->scrollRectToVisible(ui::Rect::make(400, 0, 50, 50), true);
  EXPECT_EQ(scroll_->contentOffset(), (ui::Point{150, 0}));
  EXPECT_EQ(journal_.events, (std::vector<std::string>{"scroll 150"}));
  clock_.advance(0.01);
  EXPECT_EQ(journal_.events.back(), "animation ended");
  // Offset 150 shows 150 to 450, which holds 200 to 250 already.
  scroll_->scrollRectToVisible(ui::Rect::make(200, 0, 50, 50), false);
  EXPECT_EQ(scroll_->contentOffset(), (ui::Point{150, 0})) << "already in view";
  // Reaching the right edge at 1050 would take offset 750, but 900 - 300 allows 600.
  scroll_->scrollRectToVisible(ui::Rect::make(850, 0, 200, 50), false);
  EXPECT_EQ(scroll_->contentOffset(), (ui::Point{600, 0})) << "within the limits";
}

}  // namespace
