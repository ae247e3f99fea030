// VyrVector3: a plain 3-D value of three floats (positions, directions, velocities, angles).
// Exactly three floats in memory, x, y, z, so binary serialisers may copy it as 12 bytes.
// Vectors are row vectors: they multiply matrices from the left (see VyrMatrix).
#pragma once

class VyrMatrix;

class VyrVector3 {
 public:
  float x;
  float y;
  float z;

  static const VyrVector3 ZERO;
  static const VyrVector3 ONE;
  static const VyrVector3 X_AXIS;
  static const VyrVector3 Y_AXIS;
  static const VyrVector3 Z_AXIS;

  constexpr VyrVector3() : x(0.0f), y(0.0f), z(0.0f) {}
  constexpr VyrVector3(float x_value, float y_value, float z_value) : x(x_value), y(y_value), z(z_value) {}

  // √(x² + y² + z²), or 0 when the sum of squares is below 3e-38.
  float Magnitude() const;

  // Scales to unit length in place and returns the former length; a vector whose squared length is
  // below 3e-38 becomes zero and 0 is returned.
  float Normalise();

  // A unit-length copy; (0, 0, 0) when the length is below 1e-6.
  VyrVector3 Unit() const;

  float Dot(const VyrVector3& other) const;

  // The cross product this × other (right-handed: X_AXIS × Y_AXIS is Z_AXIS).
  VyrVector3 Cross(const VyrVector3& other) const;
  VyrVector3 operator*(const VyrVector3& other) const { return Cross(other); }

  VyrVector3 operator+(const VyrVector3& other) const { return {x + other.x, y + other.y, z + other.z}; }
  VyrVector3 operator-(const VyrVector3& other) const { return {x - other.x, y - other.y, z - other.z}; }
  VyrVector3 operator-() const { return {-x, -y, -z}; }
  VyrVector3 operator*(float scale) const { return {x * scale, y * scale, z * scale}; }
  VyrVector3& operator+=(const VyrVector3& other);
  VyrVector3& operator-=(const VyrVector3& other);
  VyrVector3& operator*=(float scale);

  // Division multiplies by the reciprocal of the divisor.
  VyrVector3 operator/(float divisor) const;
  VyrVector3& operator/=(float divisor);

  // All components equal within VyrMath::Feq.
  bool operator==(const VyrVector3& other) const;
  bool operator!=(const VyrVector3& other) const { return !(*this == other); }

  // out = v × the 3×3 rotation part of m (no translation). out may be v.
  static void MatrixMultiply3x3(VyrVector3& out, const VyrVector3& v, const VyrMatrix& m);
};

inline constexpr VyrVector3 VyrVector3::ZERO{0.0f, 0.0f, 0.0f};
inline constexpr VyrVector3 VyrVector3::ONE{1.0f, 1.0f, 1.0f};
inline constexpr VyrVector3 VyrVector3::X_AXIS{1.0f, 0.0f, 0.0f};
inline constexpr VyrVector3 VyrVector3::Y_AXIS{0.0f, 1.0f, 0.0f};
inline constexpr VyrVector3 VyrVector3::Z_AXIS{0.0f, 0.0f, 1.0f};
