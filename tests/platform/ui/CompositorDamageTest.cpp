// Redrawing only what changed: after a first compose, each kind of change to a view tree is composed
// by the same compositor and must give the very pixels a new compositor draws from scratch; a
// compose with nothing changed draws nothing at all.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Animations.h"
#include "platform/ui/views/ScrollView.h"
#include "platform/ui/views/Window.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using ui_test::paintedImage;

// A view that counts its drawing.
class CountingView final : public ui::View {
 public:
  using View::View;
  // Paints nothing itself: the view is seen by its background colour, and the count tells how
  // often the compositor asked for its content.
  void drawRect(ui::Context&, const ui::Rect&) override { ++draws; }
  int draws = 0;

 private:
  // Private, so the view cannot be made on the stack or deleted directly; it goes when its last
  // Ref does.
  ~CountingView() override = default;
};

// Squares of three pixels alternate between opaque and half-clear. The half-clear ones would come
// out darker or lighter if a redraw blended them over their own old pixels.
ns::Ref<ui::Image> checkerImage(int size) {
  return paintedImage(size, size, [](int x, int y) {
    return (x / 3 + y / 3) % 2 ? std::array<std::uint8_t, 4>{250, 200, 0, 255}
                               : std::array<std::uint8_t, 4>{0, 60, 200, 128};
  });
}

// A small dashboard-like tree: a page, a panel holding labels (one with a shadow), an image view
// whose image is wider than it, a view that lies outside its parent's bounds, a turned view, a
// scrolled list (overlapped by the view outside the panel), a counting view and a hidden badge.
// Odd positions and scale 2 leave edges between pixels.
struct Scene {
  ns::Ref<ui::Window> window = ns::make<ui::Window>(ui::Rect::make(0, 0, 160, 120));
  ns::Ref<ui::View> page = ns::make<ui::View>(ui::Rect::make(0, 0, 160, 120));
  // At scale 2 the left edge falls on pixel 17 but the top edge on 20.5, in the middle of a pixel
  // row.
  ns::Ref<ui::View> panel = ns::make<ui::View>(ui::Rect::make(8.5, 10.25, 90, 60));
  ns::Ref<ui::Label> title = ns::make<ui::Label>(ui::Rect::make(4, 4, 80, 14));
  ns::Ref<ui::Label> score = ns::make<ui::Label>(ui::Rect::make(4, 22, 80, 14));
  ns::Ref<ui::Label> fitted = ns::make<ui::Label>(ui::Rect::make(4, 40, 40, 12));
  ns::Ref<ui::ImageView> picture = ns::make<ui::ImageView>(ui::Rect::make(110, 12, 20, 20));
  // Reaches x 100 and y 70 in a panel of 90 by 60, so a redraw that trusted the panel's frame
  // would miss part of it. On the page it spans y 60.25 to 80.25 and so overlaps the list, which
  // begins at 78.
  ns::Ref<ui::View> outside = ns::make<ui::View>(ui::Rect::make(70, 50, 30, 20));
  ns::Ref<ui::View> turned = ns::make<ui::View>(ui::Rect::make(120, 60, 24, 12));
  ns::Ref<ui::ScrollView> list = ns::make<ui::ScrollView>(ui::Rect::make(10, 78, 100, 36));
  ns::Ref<CountingView> counter = ns::make<CountingView>(ui::Rect::make(130, 90, 20, 20));
  ns::Ref<ui::View> hiddenBadge = ns::make<ui::View>(ui::Rect::make(2.5, 2.5, 7, 7));

  // The page gets panel, picture, turned, list and counter in this order. That is the drawing
  // order and also the numbering ExchangeSubviews uses, where 0 is the panel and 3 the list.
  Scene() {
    page->setBackgroundColour(ui::Colour{0.1, 0.2, 0.3, 1});
    window->addSubview(page);
    panel->setBackgroundColour(ui::Colour{1, 1, 1, 0.5});
    page->addSubview(panel);
    for (const ns::Ref<ui::Label>& label : {title, score, fitted}) {
      label->setBackgroundColour(ui::Colour::clear());
      label->setTextColour(ui::Colour::white());
      label->setFont(ui::Font::boldSystemFont(11));
      panel->addSubview(label);
    }
    title->setText("Leaderboard");
    score->setText("12,345 points");
    score->setShadowColour(ui::Colour{0, 0, 0, 1});
    score->setShadowOffset(ui::Size{1, 1});
    fitted->setText("Shrinks to fit the width");
    fitted->setAdjustsFontSizeToFitWidth(true);
    // The text is far too long for 40 points at size 11, so the low minimum lets it shrink;
    // LabelMinimumFontSize raises it to 9 to get a different result.
    fitted->setMinimumFontSize(4);
    picture->setImage(checkerImage(32));
    // Center keeps the image at its own size, so it spills over the view's edges and the area to
    // redraw is larger than the frame.
    picture->setContentMode(ui::ContentMode::Center);
    page->addSubview(picture);
    outside->setBackgroundColour(ui::Colour{0, 1, 0, 1});
    panel->addSubview(outside);
    turned->setBackgroundColour(ui::Colour{1, 0, 1, 1});
    turned->setTransform(ui::AffineTransform::makeRotation(0.3));
    page->addSubview(turned);
    list->setContentSize(ui::Size{100, 120});
    list->setClipsToBounds(true);
    // Six rows at steps of 20 points fill the content height of 120, of which the list shows 36 at
    // a time and clips the rest.
    for (int row = 0; row < 6; ++row) {
      auto cell = ns::make<ui::Label>(ui::Rect::make(0, row * 20, 100, 19));
      cell->setText("Row " + std::to_string(row));
      list->addSubview(cell);
    }
    page->addSubview(list);
    counter->setBackgroundColour(ui::Colour{0.5, 0.5, 0.5, 1});
    page->addSubview(counter);
    hiddenBadge->setBackgroundColour(ui::Colour{1, 1, 0, 1});
    // In the tree from the start but hidden, so the Shown case tests a view that appears without
    // being added.
    hiddenBadge->setHidden(true);
    panel->addSubview(hiddenBadge);
  }
};

// The window's 160 by 120 points at kScale fill these 320 by 240 pixels exactly.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr double kScale = 2.0;

// One case of the suite: apply makes a single change to a scene that has been composed once. The
// name becomes part of the test's name, so it must be unique and hold no spaces or punctuation.
struct Change {
  const char* name;
  std::function<void(Scene&)> apply;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name with a
// failure, in place of the object's raw bytes.
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class CompositorDamage : public ::testing::TestWithParam<Change> {
 protected:
  // Set up before the test builds its Scene. The animation cases receive the scene alone and
  // cannot reach this member, so they advance the main run loop's clock directly.
  ui_test::VirtualClock clock_;
};

// A separate fixture, since tests declared with TEST_P and TEST_F cannot share one suite.
class CompositorRedraw : public ::testing::Test {
 protected:
  ui_test::VirtualClock clock_;
};

TEST_P(CompositorDamage, TheNextComposeEqualsAFullRedraw) {
  Scene scene;
  ui::Compositor incremental(kWidth, kHeight, kScale);
  // Gives the compositor a drawn state to compare with; without it the next compose would be a
  // first, whole draw and prove nothing about partial ones.
  incremental.compose(scene.window.get());
  GetParam().apply(scene);
  const ui::Compositor::ChangedRows rows = incremental.compose(scene.window.get());
  // The reference: a compositor with no past has to draw the changed tree whole.
  ui::Compositor full(kWidth, kHeight, kScale);
  full.compose(scene.window.get());
  // Guards the comparison below: a change that did not show would give equal pixels without
  // testing anything.
  EXPECT_GT(rows.count, 0) << "the change shows";
  EXPECT_TRUE(incremental.pixels() == full.pixels()) << "a stale or wrongly redrawn area";
  // And once more, with nothing changed since.
  EXPECT_EQ(incremental.compose(scene.window.get()).count, 0);
  EXPECT_TRUE(incremental.pixels() == full.pixels());
}

INSTANTIATE_TEST_SUITE_P(
    EachChange, CompositorDamage,
    ::testing::Values(
        Change{"LabelText", [](Scene& s) { s.score->setText("99,999 points and more"); }},
        Change{"LabelColour", [](Scene& s) { s.title->setTextColour(ui::Colour{1, 0, 0, 1}); }},
        Change{"LabelShadowOffset", [](Scene& s) { s.score->setShadowOffset(ui::Size{3, 4}); }},
        Change{"LabelMinimumFontSize", [](Scene& s) { s.fitted->setMinimumFontSize(9); }},
        Change{"BackgroundColour", [](Scene& s) { s.panel->setBackgroundColour(ui::Colour{0, 0, 1, 0.7}); }},
        Change{"Hidden", [](Scene& s) { s.panel->setHidden(true); }},
        Change{"Shown", [](Scene& s) { s.hiddenBadge->setHidden(false); }},
        Change{"Alpha", [](Scene& s) { s.panel->setAlpha(0.3); }},
        Change{"FrameMoved", [](Scene& s) { s.panel->setFrame(ui::Rect::make(40.75, 30.5, 90, 60)); }},
        Change{"FrameResized", [](Scene& s) { s.outside->setFrame(ui::Rect::make(70, 50, 12.5, 40)); }},
        Change{"Transform", [](Scene& s) { s.turned->setTransform(ui::AffineTransform::makeRotation(1.1)); }},
        Change{"BoundsOriginMovesOutsideChild", [](Scene& s) { s.panel->setBounds(ui::Rect::make(-7, 5, 90, 60)); }},
        Change{"AddSubview", [](Scene& s) {
                 auto badge = ns::make<ui::View>(ui::Rect::make(60.5, 2, 9, 9));
                 badge->setBackgroundColour(ui::Colour{1, 0, 0, 1});
                 s.panel->addSubview(badge);
               }},
        Change{"RemoveSubview", [](Scene& s) { s.outside->removeFromSuperview(); }},
        Change{"MoveToAnotherParent", [](Scene& s) { s.page->addSubview(s.outside); }},
        Change{"BringToFront", [](Scene& s) { s.page->bringSubviewToFront(s.panel.get()); }},
        Change{"SendToBack", [](Scene& s) { s.page->sendSubviewToBack(s.list.get()); }},
        Change{"ExchangeSubviews", [](Scene& s) { s.page->exchangeSubviews(0, 3); }},
        Change{"ClipsToBounds", [](Scene& s) { s.panel->setClipsToBounds(true); }},
        Change{"Image", [](Scene& s) { s.picture->setImage(checkerImage(8)); }},
        Change{"ContentMode", [](Scene& s) { s.picture->setContentMode(ui::ContentMode::ScaleToFill); }},
        Change{"ScrollOffset", [](Scene& s) { s.list->setContentOffset(ui::Point{0, 33}); }},
        Change{"AnimationStep", [](Scene& s) {
                 // Stops 0.4 s into a 1 s move, with the panel between its old centre (53.5,
                 // 40.25) and (100, 70). The clock then stands still, so the repeated compose
                 // finds nothing new.
                 ui::Animations::shared().animate("move", 1.0, [&] { s.panel->setCenter(ui::Point{100, 70}); });
                 ns::RunLoop::main().advanceClock(0.4);
               }},
        Change{"AnimationEnd", [](Scene& s) {
                 // Passes the end at 0.5 s in one jump with no compose on the way, so the final
                 // alpha is first drawn when the animation is already over.
                 ui::Animations::shared().animate("fade", 0.5, [&] { s.title->setAlpha(0.2); });
                 ns::RunLoop::main().advanceClock(1.0);
               }},
        Change{"WindowMoved", [](Scene& s) { s.window->setFrame(ui::Rect::make(6.5, -3, 160, 120)); }},
        Change{"WindowBackground", [](Scene& s) {
                 // The page covers the whole window and would hide its background colour.
                 s.page->setHidden(true);
                 s.window->setBackgroundColour(ui::Colour{0, 1, 1, 1});
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// An animation's frames each equal a full redraw, and so does the first frame after it ended (the
// end values, which no step may have shown).
TEST_F(CompositorRedraw, EveryFrameOfAnAnimationAndTheOneAfterIt) {
  Scene scene;
  ui::Compositor incremental(kWidth, kHeight, kScale);
  incremental.compose(scene.window.get());
  ui::Animations::shared().animate("move", 0.5, [&] { scene.outside->setCenter(ui::Point{10, 10}); });
  // The frames fall at 0.2, 0.4, 0.6 and 0.8 s: two within the 0.5 s move, one just after its end
  // and one with nothing left to change.
  for (int frame = 0; frame < 4; ++frame) {
    clock_.advance(0.2);
    incremental.compose(scene.window.get());
    // New for each frame, as a compositor kept across frames would itself redraw in parts and no
    // longer be an independent reference.
    ui::Compositor full(kWidth, kHeight, kScale);
    full.compose(scene.window.get());
    EXPECT_TRUE(incremental.pixels() == full.pixels()) << "frame " << frame;
  }
}

TEST_F(CompositorRedraw, NothingChangedDrawsNothing) {
  Scene scene;
  ui::Compositor compositor(kWidth, kHeight, kScale);
  compositor.compose(scene.window.get());
  // An ASSERT, because the later counts mean something only if the first compose drew the view
  // exactly once.
  ASSERT_EQ(scene.counter->draws, 1);
  const std::vector<std::uint8_t> before = compositor.pixels();
  EXPECT_EQ(compositor.compose(scene.window.get()).count, 0);
  EXPECT_EQ(scene.counter->draws, 1) << "an unchanged tree was drawn again";
  EXPECT_TRUE(compositor.pixels() == before);
  // A layout pass that changes nothing draws nothing either.
  scene.page->setNeedsLayout();
  EXPECT_EQ(compositor.compose(scene.window.get()).count, 0);
  EXPECT_EQ(scene.counter->draws, 1);
}

// A change redraws its own area: a view far from it is not drawn again, and only the rows around
// the change are reported.
TEST_F(CompositorRedraw, AChangeRedrawsOnlyItsArea) {
  Scene scene;
  ui::Compositor compositor(kWidth, kHeight, kScale);
  compositor.compose(scene.window.get());
  scene.title->setText("Changed");
  const ui::Compositor::ChangedRows rows = compositor.compose(scene.window.get());
  EXPECT_EQ(scene.counter->draws, 1) << "a view far from the change was drawn again";
  // With nullptr as the target the rectangle comes in window coordinates, still in points: y 14.25
  // to 28.25.
  const ui::Rect title = scene.title->convertRectToView(scene.title->bounds(), nullptr);
  // Allows two points around the label and one pixel for rounding: (14.25 - 2) * 2 = 24.5 is cut
  // to 24, so the first row may be 23 at the earliest. The last line works out to 61 in the same
  // way.
  EXPECT_GE(rows.first, static_cast<int>((title.minY() - 2) * kScale) - 1);
  EXPECT_LE(rows.first + rows.count, static_cast<int>((title.maxY() + 2) * kScale) + 1);
  EXPECT_GT(rows.count, 0);
  // A change off the window's area draws nothing.
  scene.outside->setFrame(ui::Rect::make(400, 400, 10, 10));
  // Uses up the move itself, which does change the picture, so that the counts below measure the
  // colour change alone.
  compositor.compose(scene.window.get());
  const int drawsBefore = scene.counter->draws;
  scene.outside->setBackgroundColour(ui::Colour{1, 0, 0, 1});
  EXPECT_EQ(compositor.compose(scene.window.get()).count, 0);
  EXPECT_EQ(scene.counter->draws, drawsBefore);
}

// Each compositor keeps its own account: one that composes in between takes nothing from another.
TEST_F(CompositorRedraw, TwoCompositorsOfOneTreeEachSeeEveryChange) {
  Scene scene;
  ui::Compositor overlay(kWidth, kHeight, kScale);
  ui::Compositor capture(kWidth, kHeight, kScale);
  overlay.compose(scene.window.get());
  capture.compose(scene.window.get());
  scene.title->setText("Changed");
  // Composing here first would leave the overlay with nothing to draw if the changes were noted in
  // the tree and cleared by whichever compositor came first.
  capture.compose(scene.window.get());
  EXPECT_GT(overlay.compose(scene.window.get()).count, 0);
  EXPECT_TRUE(overlay.pixels() == capture.pixels());
}

// A compositor that draws another tree, then the first again, draws the first whole.
TEST_F(CompositorRedraw, SwitchingTreesDrawsTheReturningTreeWhole) {
  Scene first;
  Scene second;
  // The page colour is the one difference between the two scenes, so anything left over from the
  // second shows up in the final comparison.
  second.page->setBackgroundColour(ui::Colour{0.6, 0.1, 0.1, 1});
  ui::Compositor compositor(kWidth, kHeight, kScale);
  compositor.compose(first.window.get());
  compositor.compose(second.window.get());
  // Redrawing just this label on return would leave the second scene's page colour all around it.
  first.title->setText("Changed while away");
  compositor.compose(first.window.get());
  ui::Compositor full(kWidth, kHeight, kScale);
  full.compose(first.window.get());
  EXPECT_TRUE(compositor.pixels() == full.pixels());
}

}  // namespace
