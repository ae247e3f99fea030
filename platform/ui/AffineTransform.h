// ui::AffineTransform: a 2D affine transform of the interface (the platform's affine transform
// record): x' = a x + c y + tx, y' = b x + d y + ty. Held by value; the default is the identity.
#pragma once

namespace ui {

struct AffineTransform {
  double a = 1.0;
  double b = 0.0;
  double c = 0.0;
  double d = 1.0;
  double tx = 0.0;
  double ty = 0.0;

  static constexpr AffineTransform identity() { return AffineTransform{}; }
  bool isIdentity() const { return *this == AffineTransform{}; }
  bool operator==(const AffineTransform&) const = default;
};

}  // namespace ui
