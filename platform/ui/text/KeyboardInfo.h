// ui::KeyboardInfo: what the keyboard notifications carry in their user information (the
// platform's keys and rectangle values): the keyboard's end frame on newer systems, its bounds on
// older ones, each a rectangle wrapped as a value.
#pragma once

#include <optional>

#include "platform/ns/collections/Value.h"
#include "platform/ui/views/Geometry.h"

namespace ui {

class KeyboardInfo {
 public:
  static constexpr const char* kFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
  static constexpr const char* kBoundsUserInfoKey = "UIKeyboardBoundsUserInfoKey";

  // A rectangle as a user-information value.
  static ns::Value valueWithRect(Rect rect);
  // The rectangle a value holds; nothing when it holds none.
  static std::optional<Rect> rectValue(const ns::Value& value);
};

}  // namespace ui
