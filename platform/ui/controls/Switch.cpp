// The switch's taps and drawing.
#include "platform/ui/controls/Switch.h"

#include <cmath>

#include "platform/ui/drawing/Context.h"
#include "platform/ui/drawing/Shapes.h"
#include "platform/ui/text/TextDrawing.h"

namespace ui {

// Keeps an on/off value that a tap flips, and draws it as a track with a knob at one end and a
// word in the rest. The size is fixed at kSize, in the constructor as in setFrame, so only the
// origin of a frame counts. Taps build on the tracking of Control, and both ways of changing the
// value ask for a redraw.
Switch::Switch(Rect frame) : Control(Rect{frame.origin, kSize}) { setBackgroundColour(Colour::clear()); }

void Switch::setFrame(Rect frame) { Control::setFrame(Rect{frame.origin, kSize}); }

void Switch::setOn(bool on, bool /*animated*/) {
  on_ = on;
  setNeedsDisplay();
}

void Switch::touchesEnded(const std::vector<Touch>& touches) {
  // Read before the base call, which ends tracking.
  const bool inside = !touches.empty() && isTracking() && isInside(touches.front());
  ns::Ref<View> keepAlive(this);
  if (inside) {
    // Flipped before the base sends touch up, so those actions already see the new value; value
    // changed follows them.
    on_ = !on_;
    setNeedsDisplay();
  }
  Control::touchesEnded(touches);
  if (inside) sendActionsForControlEvents(kControlEventValueChanged);
}

void Switch::drawRect(Context& context, const Rect& rect) {
  const Colour track = on_ ? Colour{0.0, 0.5, 0.92, 1} : Colour::grey(0.93, 1);
  drawRoundedPanel(context, rect, 6, isEnabled() ? track : track.withAlpha(0.5), Colour::grey(0.55, 1));
  // The knob is a square as high as the rectangle. At 94 by 27 it starts at 67 when on and at 0
  // when off, leaving the word 67 points.
  const double knob = rect.size.height;
  const Rect knobRect = Rect::make(on_ ? rect.maxX() - knob : rect.minX(), rect.minY(), knob, knob);
  drawRoundedPanel(context, knobRect, 6, Colour::grey(0.98, 1), Colour::grey(0.5, 1));
  const Rect label = on_ ? Rect::make(rect.minX(), rect.minY(), rect.size.width - knob, rect.size.height)
                         : Rect::make(rect.minX() + knob, rect.minY(), rect.size.width - knob, rect.size.height);
  const Font font = Font::boldSystemFont(16);
  // One measurement serves both words, as only its height is used.
  const Size text = sizeWithFont("OFF", font);
  context.setFillColour(on_ ? Colour::white() : Colour::grey(0.45, 1));
  drawTextInRect(context, on_ ? "ON" : "OFF",
                 Rect::make(label.origin.x, label.origin.y + std::floor((label.size.height - text.height) / 2),
                            label.size.width, text.height),
                 font, LineBreakMode::TailTruncation, TextAlignment::Center, 1);
}

}  // namespace ui
