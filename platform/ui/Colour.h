// ui::Colour: an RGBA colour with components from 0 to 1 (the platform's colour object), by value.
#pragma once

namespace ui {

struct Colour {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  double alpha = 1.0;

  static constexpr Colour black() { return Colour{0, 0, 0, 1}; }
  static constexpr Colour white() { return Colour{1, 1, 1, 1}; }
  static constexpr Colour clear() { return Colour{0, 0, 0, 0}; }
  bool operator==(const Colour&) const = default;
};

}  // namespace ui
