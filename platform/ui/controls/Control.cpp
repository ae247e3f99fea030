// Control events from touches, and the actions attached to them.
#include "platform/ui/controls/Control.h"

namespace ui {

// Keeps the touch flags and a numbered list of actions, and turns each touch callback into event
// bits for those actions. A touch is followed only after touchesBegan has set tracking_; the move,
// end and cancel handlers return early without it. Each handler updates the flags first and sends
// events last, so an action sees the new state. Dispatch goes through sendActionsForControlEvents,
// which subclasses also call with their own events.
int Control::addAction(Action action, unsigned events) {
  const int number = nextNumber_++;
  actions_.push_back(Attached{number, events, std::move(action)});
  return number;
}

void Control::removeAction(int number) {
  std::erase_if(actions_, [number](const Attached& attached) { return attached.number == number; });
}

void Control::sendActionsForControlEvents(unsigned events) {
  // An action may drop the last outside reference to this control, so it is held until the loop
  // ends.
  ns::Ref<View> keepAlive(this);
  // A copy: an action may attach or remove actions.
  const std::vector<Attached> actions = actions_;
  // An action removed during the loop still runs this time, and one added waits for the next send.
  for (const Attached& attached : actions) {
    // The action receives only the bits it shares with the send: attached to 0x3 and sent 0x1, it
    // gets 0x1.
    if ((attached.events & events) != 0 && attached.action) attached.action(*this, attached.events & events);
  }
}

unsigned Control::allControlEvents() const {
  unsigned events = 0;
  for (const Attached& attached : actions_) events |= attached.events;
  return events;
}

void Control::setEnabled(bool enabled) {
  enabled_ = enabled;
  setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  setNeedsDisplay();
}

void Control::setSelected(bool selected) {
  selected_ = selected;
  setNeedsDisplay();
}

ControlState Control::state() const {
  int bits = 0;
  if (highlighted_) bits |= static_cast<int>(ControlState::Highlighted);
  if (!enabled_) bits |= static_cast<int>(ControlState::Disabled);
  if (selected_) bits |= static_cast<int>(ControlState::Selected);
  return static_cast<ControlState>(bits);
}

View* Control::hitTest(Point point) { return enabled_ ? View::hitTest(point) : nullptr; }

bool Control::isInside(const Touch& touch) const { return bounds().contains(touch.locationInView(this)); }

void Control::touchesBegan(const std::vector<Touch>& touches) {
  if (touches.empty() || !enabled_) return;
  tracking_ = true;
  touchInside_ = true;
  setHighlighted(true);
  unsigned events = kControlEventTouchDown;
  // A second tap sends 1 | 2 = 3 in one call, so an action attached to both bits runs once.
  if (touches.front().tapCount > 1) events |= kControlEventTouchDownRepeat;
  sendActionsForControlEvents(events);
}

void Control::touchesMoved(const std::vector<Touch>& touches) {
  if (touches.empty() || !tracking_) return;
  const bool inside = isInside(touches.front());
  unsigned events = inside ? kControlEventTouchDragInside : kControlEventTouchDragOutside;
  // Crossing the edge replaces the plain drag event with enter or exit for that move.
  if (inside != touchInside_) events = inside ? kControlEventTouchDragEnter : kControlEventTouchDragExit;
  touchInside_ = inside;
  setHighlighted(inside);
  sendActionsForControlEvents(events);
}

void Control::touchesEnded(const std::vector<Touch>& touches) {
  if (touches.empty() || !tracking_) return;
  const bool inside = isInside(touches.front());
  tracking_ = false;
  touchInside_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(inside ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
}

void Control::touchesCancelled(const std::vector<Touch>& /*touches*/) {
  if (!tracking_) return;
  tracking_ = false;
  touchInside_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(kControlEventTouchCancel);
}

}  // namespace ui
