// VyrVector4: a 3-D value with a fourth component w that only matrix products write. Copying,
// Set and scaling touch x, y and z alone and leave w as it was, so w keeps the last product's
// fourth coordinate (or 0 from construction). Exactly four floats in memory (16 bytes).
#pragma once

class VyrMatrix;

class VyrVector4 {
 public:
  float x;
  float y;
  float z;
  float w;

  // Only x, y and z are set; w is 0 (ONE is (1, 1, 1, 0)).
  static const VyrVector4 ZERO;
  static const VyrVector4 ONE;
  static const VyrVector4 X_AXIS;
  static const VyrVector4 Y_AXIS;
  static const VyrVector4 Z_AXIS;

  // All four components start at 0.
  constexpr VyrVector4() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
  constexpr VyrVector4(float x_value, float y_value, float z_value)
      : x(x_value), y(y_value), z(z_value), w(0.0f) {}
  // Copies x, y and z; w starts at 0.
  constexpr VyrVector4(const VyrVector4& other) : x(other.x), y(other.y), z(other.z), w(0.0f) {}
  // Copies x, y and z; this vector's w is kept.
  VyrVector4& operator=(const VyrVector4& other);

  // Writes x, y and z; w is kept.
  void Set(float x_value, float y_value, float z_value);

  // Scale x, y and z; w is kept. Division multiplies by the reciprocal.
  VyrVector4& operator*=(float scale);
  VyrVector4& operator/=(float divisor);

  // out = (v.x, v.y, v.z, 1) × m: all four components of out are written, v.w is ignored. out may
  // be v.
  static void MatrixMultiply(VyrVector4& out, const VyrVector4& v, const VyrMatrix& m);
};

inline constexpr VyrVector4 VyrVector4::ZERO{0.0f, 0.0f, 0.0f};
inline constexpr VyrVector4 VyrVector4::ONE{1.0f, 1.0f, 1.0f};
inline constexpr VyrVector4 VyrVector4::X_AXIS{1.0f, 0.0f, 0.0f};
inline constexpr VyrVector4 VyrVector4::Y_AXIS{0.0f, 1.0f, 0.0f};
inline constexpr VyrVector4 VyrVector4::Z_AXIS{0.0f, 0.0f, 1.0f};
