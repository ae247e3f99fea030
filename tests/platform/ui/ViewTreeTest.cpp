// The view tree: autoresizing by masks as the parent grows and shrinks, tag search order, layout
// and tree hooks, conversions through turned views, and the status bar's frame.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/system/Screen.h"
#include "platform/ui/system/StatusBar.h"
#include "platform/ui/views/View.h"

namespace {

TEST(UiView, AutoresizingMasksAsTheParentGrowsAndShrinks) {
  // A 100 x 100 child at (10, 20) in a 200 x 200 parent: margins left 10, right 90, top 20, bottom 80.
  struct Case {
    unsigned mask;
    ui::Size parent;
    ui::Rect expected;
  } const cases[] = {
      {2, {300, 200}, ui::Rect::make(10, 20, 200, 100)},   // flexible width takes all of +100
      {2, {150, 200}, ui::Rect::make(10, 20, 50, 100)},
      {16, {200, 260}, ui::Rect::make(10, 20, 100, 160)},  // flexible height
      {16, {200, 140}, ui::Rect::make(10, 20, 100, 40)},
      {18, {300, 300}, ui::Rect::make(10, 20, 200, 200)},  // both
      {18, {150, 150}, ui::Rect::make(10, 20, 50, 50)},
      {0, {300, 300}, ui::Rect::make(10, 20, 100, 100)},
      {1, {300, 200}, ui::Rect::make(110, 20, 100, 100)},  // flexible left margin
      {4, {300, 200}, ui::Rect::make(10, 20, 100, 100)},   // flexible right margin
      {8 | 32, {200, 300}, ui::Rect::make(10, 40, 100, 100)},  // top 20 and bottom 80 share +100 as 1:4
      {1 | 2 | 4, {400, 200}, ui::Rect::make(20, 20, 200, 100)},  // 10:100:90 of +200
  };
  for (const Case& c : cases) {
    auto parent = ns::make<ui::View>(ui::Rect::make(0, 0, 200, 200));
    auto child = ns::make<ui::View>(ui::Rect::make(10, 20, 100, 100));
    child->setAutoresizingMask(c.mask);
    parent->addSubview(child);
    parent->setFrame(ui::Rect{ui::Point{}, c.parent});
    const ui::Rect got = child->frame();
    EXPECT_NEAR(got.origin.x, c.expected.origin.x, 1e-9) << "mask " << c.mask;
    EXPECT_NEAR(got.origin.y, c.expected.origin.y, 1e-9) << "mask " << c.mask;
    EXPECT_NEAR(got.size.width, c.expected.size.width, 1e-9) << "mask " << c.mask;
    EXPECT_NEAR(got.size.height, c.expected.size.height, 1e-9) << "mask " << c.mask;
  }
}

TEST(UiView, ViewWithTagLooksAtItselfFirstThenDepthFirst) {
  auto root = ns::make<ui::View>();
  auto first = ns::make<ui::View>();
  auto deep = ns::make<ui::View>();
  auto second = ns::make<ui::View>();
  root->setTag(7);
  first->addSubview(deep);
  root->addSubview(first);
  root->addSubview(second);
  deep->setTag(3);
  second->setTag(3);
  EXPECT_EQ(root->viewWithTag(7), root.get());
  EXPECT_EQ(root->viewWithTag(3), deep.get()) << "the first subview's tree before the second subview";
  EXPECT_EQ(root->viewWithTag(9), nullptr);
}

class HookRecorder : public ui::View {
 public:
  std::vector<std::string>* log;
  void willMoveToSuperview(ui::View* superview) override { log->push_back(superview ? "will move in" : "will leave"); }
  void didMoveToSuperview() override { log->push_back(superview() ? "moved in" : "left"); }
  void didAddSubview(ui::View*) override { log->push_back("added"); }
  void willRemoveSubview(ui::View*) override { log->push_back("removing"); }
  void layoutSubviews() override { log->push_back("layout"); }

 protected:
  ~HookRecorder() override = default;
};

TEST(UiView, TreeHooksAndTheLayoutPass) {
  std::vector<std::string> log;
  auto parent = ns::make<HookRecorder>();
  auto child = ns::make<HookRecorder>();
  parent->log = child->log = &log;
  parent->addSubview(child);
  child->removeFromSuperview();
  EXPECT_EQ(log, (std::vector<std::string>{"will move in", "added", "moved in", "will leave", "removing", "left"}));
  log.clear();
  parent->addSubview(child);
  log.clear();
  parent->setFrame(ui::Rect::make(0, 0, 50, 50));
  parent->layoutIfNeeded();
  parent->layoutIfNeeded();
  EXPECT_EQ(log, (std::vector<std::string>{"layout"})) << "a size change asks for one layout";
}

TEST(UiView, OrderingKeepsOneEntryPerSubview) {
  auto parent = ns::make<ui::View>();
  auto a = ns::make<ui::View>();
  auto b = ns::make<ui::View>();
  auto c = ns::make<ui::View>();
  parent->addSubview(a);
  parent->addSubview(b);
  parent->addSubview(c);
  parent->insertSubviewBelow(c, a.get());
  EXPECT_EQ(parent->subviews(), (std::vector<ns::Ref<ui::View>>{c, a, b}));
  parent->insertSubviewAbove(c, b.get());
  EXPECT_EQ(parent->subviews(), (std::vector<ns::Ref<ui::View>>{a, b, c}));
  parent->sendSubviewToBack(b.get());
  parent->bringSubviewToFront(a.get());
  EXPECT_EQ(parent->subviews(), (std::vector<ns::Ref<ui::View>>{b, c, a}));
  parent->addSubview(b);
  EXPECT_EQ(parent->subviews(), (std::vector<ns::Ref<ui::View>>{c, a, b}));
  a->addSubview(parent);
  EXPECT_EQ(parent->superview(), nullptr) << "an ancestor cannot become a subview";
}

TEST(UiView, ConversionsGoThroughBoundsOriginsAndTurns) {
  auto root = ns::make<ui::View>(ui::Rect::make(0, 0, 320, 480));
  auto turned = ns::make<ui::View>(ui::Rect::make(100, 100, 40, 20));  // centre (120, 110)
  turned->setTransform(ui::AffineTransform::makeRotation(M_PI / 2));
  auto scrolled = ns::make<ui::View>(ui::Rect::make(0, 0, 40, 20));
  scrolled->setBounds(ui::Rect::make(10, 0, 40, 20));
  root->addSubview(turned);
  turned->addSubview(scrolled);
  // The turned view's top-left corner (-20, -10 from its centre) turns to (10, -20).
  const ui::Point corner = turned->convertPointToView(ui::Point{0, 0}, root.get());
  EXPECT_NEAR(corner.x, 130, 1e-9);
  EXPECT_NEAR(corner.y, 90, 1e-9);
  const ui::Point back = scrolled->convertPointFromView(corner, root.get());
  EXPECT_NEAR(back.x, 10, 1e-9) << "the bounds origin shifts the subview's own points";
  EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(UiStatusBar, ItsFrameIsZeroWhileHidden) {
  ui::Screen::mainScreen().configure(ui::Size{320, 480}, 1.0, 20);
  ui::StatusBar& bar = ui::StatusBar::shared();
  bar.setOrientation(1, false);
  bar.setHidden(false, false);
  EXPECT_EQ(bar.frame(), ui::Rect::make(0, 0, 320, 20));
  bar.setOrientation(3, false);
  EXPECT_EQ(bar.frame(), ui::Rect::make(0, 0, 20, 480)) << "down the side in landscape";
  bar.setHidden(true, false);
  EXPECT_EQ(bar.frame(), ui::Rect{});
  bar.setOrientation(1, false);
}

}  // namespace
