// ui::PopoverController: a floating panel holding a controller's view over the window (the
// platform's popover controller, which pages find by the class name "UIPopoverController" and use on
// large screens). Presented from a rectangle of a view or from a bar button item, it sits below the
// anchor (above it when there is no room below), inside the window, at the content size. While it
// shows, a touch anywhere outside it dismisses it when the delegate allows, and the delegate hears
// that; dismissing in code tells the delegate nothing. The content hears appearance calls. The owner
// keeps the popover (the panel does not); a popover that goes away takes its panel with it. The
// delegate is not retained. Main thread only.
//
//   hidden --present--> visible --dismissPopoverAnimated | a touch outside, allowed--> hidden
#pragma once

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/ViewController.h"

namespace ui {

class PopoverController;

class PopoverControllerDelegate {
 public:
  virtual bool popoverControllerShouldDismissPopover(PopoverController&) { return true; }
  virtual void popoverControllerDidDismissPopover(PopoverController&) {}

 protected:
  ~PopoverControllerDelegate() = default;
};

// The sides an arrow may point from (the platform's bits); 15 is any.
enum PopoverArrowDirection : unsigned {
  kPopoverArrowDirectionUp = 1,
  kPopoverArrowDirectionDown = 2,
  kPopoverArrowDirectionLeft = 4,
  kPopoverArrowDirectionRight = 8,
  kPopoverArrowDirectionAny = 15,
};

class PopoverController : public ns::Object {
 public:
  static constexpr const char* kClassName = "UIPopoverController";
  static constexpr Size kDefaultContentSize{320, 480};

  explicit PopoverController(ns::Ref<ViewController> content = nullptr);

  ViewController* contentViewController() const { return content_.get(); }
  void setContentViewController(ns::Ref<ViewController> content);
  Size popoverContentSize() const { return contentSize_; }
  void setPopoverContentSize(Size size) { contentSize_ = size; }
  PopoverControllerDelegate* delegate() const { return delegate_; }
  void setDelegate(PopoverControllerDelegate* delegate) { delegate_ = delegate; }
  bool isPopoverVisible() const { return static_cast<bool>(panel_); }
  // The panel while visible (window coordinates of its frame show where it is); null otherwise.
  View* panel() const { return panel_.get(); }

  // Shows the content anchored at the rectangle of the view; false (logged) without content or when
  // the view is in no window.
  bool presentPopoverFromRect(const Rect& rect, View& view, unsigned arrowDirections, bool animated);
  bool presentPopoverFromBarButtonItem(BarButtonItem& item, unsigned arrowDirections, bool animated);
  void dismissPopoverAnimated(bool animated);
  // A touch outside the panel (the panel's backdrop reports it).
  void touchedOutside();

 protected:
  ~PopoverController() override;

 private:
  ns::Ref<ViewController> content_;
  Size contentSize_ = kDefaultContentSize;
  PopoverControllerDelegate* delegate_ = nullptr;
  ns::Ref<View> backdrop_;
  ns::Ref<View> panel_;
};

}  // namespace ui
