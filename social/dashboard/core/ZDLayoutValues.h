// The values interface layouts are written with (rectangles, colours, fonts) and the typed outlets and
// actions that connect their objects to members of the owning classes.
#pragma once

#include <vector>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/collections/Value.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "platform/ui/views/View.h"

namespace zd_layout {

// The resizing masks and control event layouts name most often.
// The layouts' outlets hang off the page that loads them.
inline constexpr const char* kOwner = ui::InterfaceFiles::kOwner;
inline constexpr unsigned kFlexibleWidth = ui::kAutoresizingFlexibleWidth;
inline constexpr unsigned kFlexibleSize = ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight;
inline constexpr unsigned kTouchUpInside = ui::kControlEventTouchUpInside;

inline ns::Value rect(double x, double y, double width, double height) {
  return ns::Value(std::vector<ns::Value>{x, y, width, height});
}

inline ns::Value colour(double red, double green, double blue, double alpha) {
  return ns::Value(std::vector<ns::Value>{red, green, blue, alpha});
}

inline const ns::Value& clear() {
  static const ns::Value transparent = colour(0, 0, 0, 0);
  return transparent;
}

inline const ns::Value& darkText() {
  static const ns::Value ink = colour(0.12, 0.12, 0.14, 1);
  return ink;
}

inline const ns::Value& white() {
  static const ns::Value opaqueWhite = colour(1, 1, 1, 1);
  return opaqueWhite;
}

inline ns::Value font(double size, bool bold) {
  ns::Dictionary description;
  description.setObject(ns::Value(size), "size");
  description.setObject(ns::Value(bold), "bold");
  return ns::Value(std::move(description));
}

// Connects an outlet of an object of class Owner to a target of class Target (null for another class).
template <typename Owner, typename Target>
ui::ClassDescription::Outlet outlet(void (Owner::*setter)(ns::Ref<Target>)) {
  return [setter](ns::Object& object, ns::Object* target) {
    if (auto* owner = dynamic_cast<Owner*>(&object))
      (owner->*setter)(ns::Ref<Target>(dynamic_cast<Target*>(target)));
  };
}

// Runs a member of an object of class Owner.
template <typename Owner>
ui::ClassDescription::Action action(void (Owner::*method)()) {
  return [method](ns::Object& target, ns::Object&) {
    if (auto* owner = dynamic_cast<Owner*>(&target)) (owner->*method)();
  };
}

}  // namespace zd_layout
