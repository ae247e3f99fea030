// ui::AffineTransform: a 2D affine transform of the interface (the platform's affine transform
// record): x' = a x + c y + tx, y' = b x + d y + ty. Held by value; the default is the identity.
// Angles are in radians; with y pointing down, a positive angle turns clockwise on screen.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/ui/views/Geometry.h"

namespace ui {

struct AffineTransform {
  double a = 1.0;
  double b = 0.0;
  double c = 0.0;
  double d = 1.0;
  double tx = 0.0;
  double ty = 0.0;

  static constexpr AffineTransform identity() { return AffineTransform{}; }
  static AffineTransform makeRotation(double angle) {
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    return AffineTransform{cosine, sine, -sine, cosine, 0, 0};
  }
  static constexpr AffineTransform makeScale(double sx, double sy) { return AffineTransform{sx, 0, 0, sy, 0, 0}; }
  static constexpr AffineTransform makeTranslation(double x, double y) { return AffineTransform{1, 0, 0, 1, x, y}; }

  bool isIdentity() const { return *this == AffineTransform{}; }
  // This transform, then `then` (the platform's concat(this, then)).
  constexpr AffineTransform concat(const AffineTransform& then) const {
    return AffineTransform{a * then.a + b * then.c,           a * then.b + b * then.d,
                           c * then.a + d * then.c,           c * then.b + d * then.d,
                           tx * then.a + ty * then.c + then.tx, tx * then.b + ty * then.d + then.ty};
  }
  // Each applies its operation before this transform (the platform's rotate, scale, translate).
  AffineTransform rotated(double angle) const { return makeRotation(angle).concat(*this); }
  constexpr AffineTransform scaled(double sx, double sy) const { return makeScale(sx, sy).concat(*this); }
  constexpr AffineTransform translated(double x, double y) const { return makeTranslation(x, y).concat(*this); }
  // The inverse; the transform itself when it cannot be inverted (as the platform answers).
  AffineTransform inverted() const {
    const double determinant = a * d - b * c;
    if (determinant == 0.0) return *this;
    return AffineTransform{d / determinant,  -b / determinant, -c / determinant, a / determinant,
                           (c * ty - d * tx) / determinant, (b * tx - a * ty) / determinant};
  }
  constexpr Point apply(Point p) const { return Point{a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The bounding box of the transformed rectangle.
  Rect apply(const Rect& r) const {
    const Point corners[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                              apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
    double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Point& corner : corners) {
      left = std::min(left, corner.x);
      right = std::max(right, corner.x);
      top = std::min(top, corner.y);
      bottom = std::max(bottom, corner.y);
    }
    return Rect::make(left, top, right - left, bottom - top);
  }
  bool operator==(const AffineTransform&) const = default;
};

}  // namespace ui
