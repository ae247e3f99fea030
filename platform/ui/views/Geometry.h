// ui::Point, ui::Size, ui::Rect: interface geometry in points (the platform's geometry records), held
// by value. A rectangle's origin is its top-left corner; the operations read a rectangle with a
// negative size as the one it covers (as the platform's standardised form), but sizes are kept as
// given.
#pragma once

#include <algorithm>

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
  constexpr double minX() const { return std::min(origin.x, origin.x + size.width); }
  constexpr double maxX() const { return std::max(origin.x, origin.x + size.width); }
  constexpr double minY() const { return std::min(origin.y, origin.y + size.height); }
  constexpr double maxY() const { return std::max(origin.y, origin.y + size.height); }
  constexpr double midX() const { return origin.x + size.width / 2; }
  constexpr double midY() const { return origin.y + size.height / 2; }
  constexpr Point center() const { return Point{midX(), midY()}; }
  constexpr bool isEmpty() const { return size.width == 0 || size.height == 0; }
  // Whether the point lies inside: the left and top edges belong to the rectangle, the right and
  // bottom ones do not.
  constexpr bool contains(Point point) const {
    return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
  }
  constexpr Rect offsetBy(double dx, double dy) const { return make(origin.x + dx, origin.y + dy, size.width, size.height); }
  // Moved in by dx on the left and right and by dy at the top and bottom (negative grows).
  constexpr Rect insetBy(double dx, double dy) const {
    return make(minX() + dx, minY() + dy, (maxX() - minX()) - 2 * dx, (maxY() - minY()) - 2 * dy);
  }
  // The common part; an empty rectangle at the origin when they do not overlap.
  constexpr Rect intersection(const Rect& other) const {
    const double left = std::max(minX(), other.minX());
    const double top = std::max(minY(), other.minY());
    const double right = std::min(maxX(), other.maxX());
    const double bottom = std::min(maxY(), other.maxY());
    if (right <= left || bottom <= top) return Rect{};
    return make(left, top, right - left, bottom - top);
  }
  // The smallest rectangle holding both.
  constexpr Rect unionWith(const Rect& other) const {
    const double left = std::min(minX(), other.minX());
    const double top = std::min(minY(), other.minY());
    return make(left, top, std::max(maxX(), other.maxX()) - left, std::max(maxY(), other.maxY()) - top);
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace ui
