// The spinner's state and drawing.
#include "platform/ui/controls/ActivityIndicatorView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ns/objects/Weak.h"
#include "platform/ui/drawing/Context.h"

namespace ui {

namespace {

// Turns a repeating timer into motion: each tick advances phase_ and asks for a redraw, and
// drawRect() fades every spoke by its distance behind phase_. A non-null stepper_ marks a running
// timer, so stopping clears it and the destructor invalidates whatever is left. phase_ survives a
// stop, and the next start carries on from the same spoke.
constexpr int kSpokes = 12;
constexpr double kStepSeconds = 1.0 / kSpokes;

double SideOf(ActivityIndicatorStyle style) {
  return style == ActivityIndicatorStyle::WhiteLarge ? 37.0 : 20.0;
}

}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : View(Rect::make(0, 0, SideOf(style), SideOf(style))), style_(style) {
  setBackgroundColour(Colour::clear());
  // A new spinner is not animating and hidesWhenStopped_ starts true, so it begins hidden.
  setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView() {
  if (stepper_) stepper_->invalidate();
}

void ActivityIndicatorView::setStyle(ActivityIndicatorStyle style) {
  style_ = style;
  setNeedsDisplay();
}

void ActivityIndicatorView::startAnimating() {
  animating_ = true;
  setHidden(false);
  // A repeated start still unhides the spinner but keeps the one timer; a second would double the
  // speed.
  if (stepper_) return;
  // A strong capture would form a cycle from spinner to timer to callback and back, and a running
  // spinner would never be destroyed.
  ns::Weak<ActivityIndicatorView> weak(this);
  stepper_ = ns::Timer::scheduledTimer(
      kStepSeconds, true,
      [weak](ns::Timer&) {
        if (ns::Ref<ActivityIndicatorView> spinner = weak.lock()) {
          spinner->phase_ = (spinner->phase_ + 1) % kSpokes;
          spinner->setNeedsDisplay();
        }
      },
      ns::RunLoop::main());
}

void ActivityIndicatorView::stopAnimating() {
  animating_ = false;
  if (stepper_) stepper_->invalidate();
  stepper_ = nullptr;
  if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
  hidesWhenStopped_ = hides;
  // A stopped spinner appears or disappears at once; a running one applies the setting when it
  // stops.
  if (!animating_) setHidden(hides);
}

void ActivityIndicatorView::drawRect(Context& context, const Rect& rect) {
  const double side = std::min(rect.size.width, rect.size.height);
  const double centreX = rect.minX() + rect.size.width / 2;
  const double centreY = rect.minY() + rect.size.height / 2;
  const double outer = side / 2;
  const double inner = outer * 0.45;
  const Colour colour = style_ == ActivityIndicatorStyle::Gray ? Colour::grey(0.35, 1) : Colour::white();
  // A side of 20 gives spokes from 4.5 to 9 points out, 2 wide; a side of 37 makes them 3.7 wide.
  context.setLineWidth(std::max(2.0, side / 10));
  // With phase_ at 2, spoke 2 is 0 behind, spoke 1 is 1 behind and spoke 3 is 11 behind; adding
  // kSpokes keeps the remainder from going negative.
  for (int spoke = 0; spoke < kSpokes; ++spoke) {
    // The brightest spoke leads; those behind it fade.
    const int behind = (phase_ - spoke + kSpokes) % kSpokes;
    const double angle = 2 * std::numbers::pi * spoke / kSpokes;
    // Sine for x and negated cosine for y put spoke 0 at the top and spoke 3 at the right.
    const double dx = std::sin(angle);
    const double dy = -std::cos(angle);
    // Opacity falls from 1.0 at the leading spoke to 0.23 at the one 11 behind.
    context.setStrokeColour(colour.withAlpha(1.0 - 0.07 * behind));
    context.beginPath();
    context.moveToPoint(centreX + dx * inner, centreY + dy * inner);
    context.addLineToPoint(centreX + dx * (outer - 1), centreY + dy * (outer - 1));
    context.strokePath();
  }
}

}  // namespace ui
