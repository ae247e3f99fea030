// ui::Control: a view that turns touches into control events and sends them to the actions attached
// per event (the platform's control): touch down; drag inside, outside, enter and exit; touch up
// inside or outside; cancel; value changed. While a touch that began on it is down the control is
// highlighted when the touch is inside its bounds. A disabled control takes no touches (the hit
// test passes it over). Main thread only.
//
//   idle --touch began--> tracking (down, highlighted) --moved--> drag inside/outside, enter/exit
//   tracking --ended--> up inside | up outside --> idle;  --cancelled--> cancel --> idle
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/views/View.h"

namespace ui {

// Control events (the platform's bits).
enum ControlEvents : unsigned {
  kControlEventTouchDown = 1u << 0,
  kControlEventTouchDownRepeat = 1u << 1,
  kControlEventTouchDragInside = 1u << 2,
  kControlEventTouchDragOutside = 1u << 3,
  kControlEventTouchDragEnter = 1u << 4,
  kControlEventTouchDragExit = 1u << 5,
  kControlEventTouchUpInside = 1u << 6,
  kControlEventTouchUpOutside = 1u << 7,
  kControlEventTouchCancel = 1u << 8,
  kControlEventValueChanged = 1u << 12,
  kControlEventAllTouchEvents = 0x0fffu,
};

// Control states, by the platform's numbers.
enum class ControlState : int { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };

class Control : public View {
 public:
  using Action = std::function<void(Control& sender, unsigned event)>;

  explicit Control(Rect frame = {}) : View(frame) {}

  // Attaches the action to the events; returns a number that removes it again.
  int addAction(Action action, unsigned events);
  void removeAction(int number);
  // Runs the actions attached to any of the events, in the order they were added.
  void sendActionsForControlEvents(unsigned events);
  // The events that have an action.
  unsigned allControlEvents() const;

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  // The state as the platform's bits: highlighted, disabled, selected.
  ControlState state() const;
  bool isTracking() const { return tracking_; }
  bool isTouchInside() const { return touchInside_; }

  View* hitTest(Point point) override;
  void touchesBegan(const std::vector<Touch>& touches) override;
  void touchesMoved(const std::vector<Touch>& touches) override;
  void touchesEnded(const std::vector<Touch>& touches) override;
  void touchesCancelled(const std::vector<Touch>& touches) override;

 protected:
  ~Control() override = default;
  // Whether the touch counts as inside (the bounds).
  bool isInside(const Touch& touch) const;

 private:
  struct Attached {
    int number;
    unsigned events;
    Action action;
  };
  std::vector<Attached> actions_;
  int nextNumber_ = 1;
  bool enabled_ = true;
  bool highlighted_ = false;
  bool selected_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
};

}  // namespace ui
