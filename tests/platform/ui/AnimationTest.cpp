// Animations on the run loop's clock (a manual one here): transitions drawn part way, layer
// animations holding or dropping their end, did-stop reports of nested blocks, and beginning from
// the presentation value.
#include <gtest/gtest.h>

#include "platform/ui/views/Animations.h"
#include "platform/ui/views/BasicAnimation.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using ui_test::pixelAt;

// Moves a virtual clock by hand and checks what views show at chosen moments of an animation. A
// test sets up its views, adds a BasicAnimation or opens a block on the shared ui::Animations
// object, then advances the clock, so progress depends on those steps and not on real time. A
// change made inside a block reaches the model value at once, while presentation values, drawing
// and hit tests follow the clock. Each beginAnimations needs its own commitAnimations, since the
// Animations object outlives the test.
class UiAnimation : public ::testing::Test {
 protected:
  ui_test::VirtualClock clock_;
};

TEST_F(UiAnimation, AMoveInFromTheTopSlidesDownOverHalfASecond) {
  auto container = ns::make<ui::View>(ui::Rect::make(0, 0, 40, 100));
  // Not opaque, so that pixels the content has not reached yet read as alpha 0 in the checks of
  // channel 3.
  container->setOpaque(false);
  auto content = ns::make<ui::View>(ui::Rect::make(0, 0, 40, 100));
  content->setBackgroundColour(ui::Colour{1, 0, 0, 1});
  container->addSubview(content);
  auto transition = ui::BasicAnimation::transition(ui::TransitionType::MoveIn, ui::TransitionSubtype::FromTop);
  transition->duration = 0.5;
  transition->curve = ui::AnimationCurve::EaseInOut;
  bool stopped = false;
  transition->didStop = [&stopped](ui::BasicAnimation&, bool finished) { stopped = finished; };
  container->addAnimation(transition, "transition");

  ui::Compositor compositor(40, 100, 1.0);
  compositor.compose(container.get());
  // With the content wholly above the view, the compositor may either report itself empty or hold
  // clear pixels; both pass.
  EXPECT_TRUE(compositor.isEmpty() || pixelAt(compositor, 20, 99)[3] == 0) << "at 0 s still above the view";
  clock_.advance(0.25);
  compositor.compose(container.get());
  // Half way in time is half way in distance on the ease-in-ease-out curve: the content's lower
  // half covers the upper half of the view.
  EXPECT_EQ(pixelAt(compositor, 20, 45)[0], 255);
  // The content now spans y -50 to 50, so rows 45 and 55 lie about five pixels either side of its
  // lower edge, far enough not to depend on rounding.
  EXPECT_EQ(pixelAt(compositor, 20, 55)[3], 0);
  EXPECT_FALSE(stopped);
  clock_.advance(0.25);
  compositor.compose(container.get());
  EXPECT_EQ(pixelAt(compositor, 20, 99)[0], 255) << "in place at 0.5 s";
  EXPECT_TRUE(stopped);
  // The finished transition has left the view without a call to remove it; the next test clears
  // removedOnCompletion to prevent just that.
  EXPECT_FALSE(container->animationForKey("transition"));
}

TEST_F(UiAnimation, PositionYFilledForwardsHoldsItsEndAndRemovedFillReturnsToTheModel) {
  struct Case {
    ui::FillMode fill;
    // The centre shown once the duration is over: Forwards holds toValue, 300, and Removed falls
    // back to the model's 50.
    double afterEnd;
  } const cases[] = {{ui::FillMode::Forwards, 300}, {ui::FillMode::Removed, 50}};
  for (const Case& c : cases) {
    auto view = ns::make<ui::View>(ui::Rect::make(0, 0, 20, 100));  // centre y 50
    auto slide = ui::BasicAnimation::animationWithKeyPath("position.y");
    slide->fromValue = 100;
    slide->toValue = 300;
    slide->duration = 0.5;
    // Keeps the animation on the view after its end; were it taken off, Forwards would have
    // nothing left to hold the last value with.
    slide->removedOnCompletion = false;
    slide->fillMode = c.fill;
    view->addAnimation(slide, "slide");
    clock_.advance(0.25);
    // 100 + (300 - 100) * 0.25 / 0.5 = 200.
    EXPECT_DOUBLE_EQ(view->presentationCenter().y, 200) << "linear, half way";
    EXPECT_DOUBLE_EQ(view->center().y, 50) << "the model value never moves";
    // The total is now 0.75 s, past the end at 0.5 s, so the fill mode alone decides what is
    // shown.
    clock_.advance(0.5);
    EXPECT_DOUBLE_EQ(view->presentationCenter().y, c.afterEnd);
    // Taking the animation off drops a held value too, so both cases end at the model's 50.
    view->removeAnimationForKey("slide");
    EXPECT_DOUBLE_EQ(view->presentationCenter().y, 50);
  }
}

TEST_F(UiAnimation, NestedNamedBlocksReportDidStopWithTheFinishedFlag) {
  std::vector<std::pair<std::string, bool>> stops;
  auto record = [&stops](const std::string& name, bool finished, void*) { stops.emplace_back(name, finished); };
  auto a = ns::make<ui::View>(ui::Rect::make(0, 0, 10, 10));
  auto b = ns::make<ui::View>(ui::Rect::make(0, 0, 10, 10));
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations("outer");
  animations.setAnimationDuration(0.4);
  animations.setAnimationDidStop(record);
  a->setAlpha(0);
  // Opened while the outer block is still open and given no duration of its own, so that it has to
  // inherit one.
  animations.beginAnimations("inner");
  animations.setAnimationDidStop(record);
  b->setAlpha(0);
  // One commit for each begin: this closes the inner block, the next one the outer.
  animations.commitAnimations();
  animations.commitAnimations();
  clock_.advance(0.2);
  EXPECT_NEAR(b->presentationAlpha(), 0.5, 1e-9) << "the inner block took the outer one's 0.4 s";
  // A new block on the inner block's property replaces its animation: the inner block ends unfinished.
  animations.animate("later", 0.1, [&] { b->setAlpha(1); });
  // At 0.5 s in all, both the outer block (end at 0.4 s) and the later one (end at 0.3 s) are
  // over. The inner block comes first in the list because it was cut short at 0.2 s, and the later
  // one is missing because it set no callback.
  clock_.advance(0.3);
  EXPECT_EQ(stops, (std::vector<std::pair<std::string, bool>>{{"inner", false}, {"outer", true}}));
}

TEST_F(UiAnimation, BeginningFromTheCurrentStateStartsAtThePresentationValue) {
  // Both rounds make the same moves, so the flag is the one thing that can change where the second
  // block starts.
  for (bool fromCurrent : {false, true}) {
    auto view = ns::make<ui::View>(ui::Rect::make(0, 0, 10, 10));
    ui::Animations& animations = ui::Animations::shared();
    animations.beginAnimations("out");
    animations.setAnimationDuration(1.0);
    animations.setAnimationCurve(ui::AnimationCurve::Linear);
    view->setCenter(ui::Point{105, 5});
    animations.commitAnimations();
    clock_.advance(0.5);
    // The centre starts at x 5 and heads for 105: 5 + 100 * 0.5 = 55.
    ASSERT_DOUBLE_EQ(view->presentationCenter().x, 55);
    animations.beginAnimations("back");
    animations.setAnimationDuration(1.0);
    animations.setAnimationBeginsFromCurrentState(fromCurrent);
    view->setCenter(ui::Point{5, 5});
    animations.commitAnimations();
    // Without the flag the way back starts at the model value, 105, which the first block set at
    // once, so the view jumps there from 55.
    EXPECT_DOUBLE_EQ(view->presentationCenter().x, fromCurrent ? 55 : 105) << fromCurrent;
    clock_.advance(1.0);
    EXPECT_DOUBLE_EQ(view->presentationCenter().x, 5);
  }
}

// A touch lands on what is drawn under it: hit tests read presentation values, as drawing does.
TEST_F(UiAnimation, HitTestsAndDrawingReadPresentationValues) {
  auto root = ns::make<ui::View>(ui::Rect::make(0, 0, 100, 100));
  root->setOpaque(false);
  auto mover = ns::make<ui::View>(ui::Rect::make(0, 0, 20, 20));
  mover->setBackgroundColour(ui::Colour{1, 0, 0, 1});
  root->addSubview(mover);
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations("move");
  animations.setAnimationDuration(1.0);
  animations.setAnimationCurve(ui::AnimationCurve::Linear);
  mover->setCenter(ui::Point{90, 90});
  animations.commitAnimations();
  // The centre runs from (10, 10) to (90, 90), so half way it is at (50, 50) and the square covers
  // 40 to 60 on both axes.
  clock_.advance(0.5);
  EXPECT_EQ(root->hitTest(ui::Point{50, 50}), mover.get()) << "where it is drawn now";
  // No subview is shown at this point, so the root itself is the hit.
  EXPECT_EQ(root->hitTest(ui::Point{90, 90}), root.get()) << "not where the model puts it";
  ui::Compositor compositor(100, 100, 1.0);
  compositor.compose(root.get());
  EXPECT_EQ(pixelAt(compositor, 50, 50)[0], 255) << "drawn half way";
  EXPECT_EQ(pixelAt(compositor, 90, 90)[3], 0);
}

TEST_F(UiAnimation, ABlockRecordsItsNameAndDurationAndChangesTheModelAtOnce) {
  // Blocks recorded earlier on the shared object would upset the count and the index used below.
  ui::Animations::shared().clear();
  auto view = ns::make<ui::View>(ui::Rect::make(0, 0, 10, 10));
  ui::Animations::shared().animate("fade", 0.5, [&] { view->setAlpha(0.25); });
  EXPECT_DOUBLE_EQ(view->alpha(), 0.25);
  // No time has passed, so the view still shows its starting alpha.
  EXPECT_DOUBLE_EQ(view->presentationAlpha(), 1.0);
  ASSERT_EQ(ui::Animations::shared().blocks().size(), 1u);
  EXPECT_EQ(ui::Animations::shared().blocks()[0].name, "fade");
  EXPECT_DOUBLE_EQ(ui::Animations::shared().blocks()[0].duration, 0.5);
  clock_.advance(0.5);
  EXPECT_DOUBLE_EQ(view->presentationAlpha(), 0.25);
}

}  // namespace
