// Navigation items and their change reports.
#include "platform/ui/views/NavigationItem.h"

#include "platform/ui/views/ViewController.h"

namespace ui {

// Each setter stores its value and then calls changed(), which runs the installed handler, so the
// handler already reads the new state. The title is worked out afresh on each read, and the
// controller is held weakly, so an item may outlive it.
NavigationItem::NavigationItem(ViewController& controller) : controller_(&controller) {}

std::string NavigationItem::title() const {
  // A title set to an empty string still counts as set; only nullopt falls back to the
  // controller's title, or to an empty string once the controller is gone.
  if (title_) return *title_;
  ns::Ref<ViewController> controller = controller_.lock();
  return controller ? controller->title() : std::string();
}

void NavigationItem::changed() {
  if (changed_) changed_();
}

void NavigationItem::setTitle(std::optional<std::string> title) {
  title_ = std::move(title);
  changed();
}

void NavigationItem::setTitleView(ns::Ref<View> view) {
  titleView_ = std::move(view);
  changed();
}

void NavigationItem::setLeftBarButtonItem(ns::Ref<BarButtonItem> item, bool /*animated*/) {
  left_ = std::move(item);
  changed();
}

void NavigationItem::setRightBarButtonItem(ns::Ref<BarButtonItem> item, bool /*animated*/) {
  right_ = std::move(item);
  changed();
}

void NavigationItem::setBackBarButtonItem(ns::Ref<BarButtonItem> item) {
  back_ = std::move(item);
  changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool /*animated*/) {
  hidesBackButton_ = hides;
  changed();
}

}  // namespace ui
