// VyrVector2: a plain 2-D value of two floats (points of gestures and interface layout). Exactly
// two floats in memory, x then y, so binary serialisers may copy it as 8 bytes.
#pragma once

class VyrVector2 {
 public:
  float x;
  float y;

  static const VyrVector2 ZERO;
  static const VyrVector2 ONE;
  static const VyrVector2 X_AXIS;
  static const VyrVector2 Y_AXIS;

  constexpr VyrVector2() : x(0.0f), y(0.0f) {}
  constexpr VyrVector2(float x_value, float y_value) : x(x_value), y(y_value) {}

  // Scales to unit length in place and returns the former length; a vector whose squared length is
  // below 3e-38 becomes (0, 0) and 0 is returned.
  float Normalise();

  // Both components equal within VyrMath::Feq.
  bool operator==(const VyrVector2& other) const;

  VyrVector2 operator+(const VyrVector2& other) const { return VyrVector2(x + other.x, y + other.y); }
  VyrVector2 operator-(const VyrVector2& other) const { return VyrVector2(x - other.x, y - other.y); }
  VyrVector2 operator*(float scale) const { return VyrVector2(x * scale, y * scale); }
};

inline constexpr VyrVector2 VyrVector2::ZERO{0.0f, 0.0f};
inline constexpr VyrVector2 VyrVector2::ONE{1.0f, 1.0f};
inline constexpr VyrVector2 VyrVector2::X_AXIS{1.0f, 0.0f};
inline constexpr VyrVector2 VyrVector2::Y_AXIS{0.0f, 1.0f};
