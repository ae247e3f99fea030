// ui::Point, ui::Size, ui::Rect: interface geometry in points (the platform's geometry records), held
// by value. A rectangle's origin is its top-left corner; sizes are never checked for sign.
#pragma once

namespace ui {

struct Point {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0.0;
  double height = 0.0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  Point origin;
  Size size;

  static constexpr Rect make(double x, double y, double width, double height) {
    return Rect{Point{x, y}, Size{width, height}};
  }
  constexpr Point center() const { return Point{origin.x + size.width / 2, origin.y + size.height / 2}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace ui
