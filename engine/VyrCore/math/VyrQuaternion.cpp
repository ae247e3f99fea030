// VyrQuaternion: products, conversions to and from matrices, and interpolation. Out-of-line so that
// every caller gets the same rounding (the engine is built without fused multiply-add contraction).
#include "engine/VyrCore/math/VyrQuaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/VyrCore/math/VyrMath.h"
#include "engine/VyrCore/math/VyrMatrix.h"

namespace {

float Dot(const VyrQuaternion& a, const VyrQuaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float SumOfSquares(float x, float y, float z, float w) { return x * x + y * y + z * z + w * w; }

}  // namespace

VyrQuaternion VyrQuaternion::operator*(const VyrQuaternion& b) const {
  return {x * b.w + w * b.x - y * b.z + z * b.y, y * b.w + w * b.y - z * b.x + x * b.z,
          z * b.w + w * b.z - x * b.y + y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
}

bool VyrQuaternion::operator==(const VyrQuaternion& other) const {
  using VyrMath::Feq;
  return (Feq(x, other.x) && Feq(y, other.y) && Feq(z, other.z) && Feq(w, other.w)) ||
         (Feq(x, -other.x) && Feq(y, -other.y) && Feq(z, -other.z) && Feq(w, -other.w));
}

float VyrQuaternion::Norm() const {
  const float square = SumOfSquares(x, y, z, w);
  return square < VyrMath::kTinySquare ? 0.0f : std::sqrt(square);
}

void VyrQuaternion::Normalize() {
  const float norm = Norm();
  if (norm <= 0.0f) {
    *this = IDENTITY;
    return;
  }
  // With exact IEEE division no component exceeds 1; the clamp holds where division is done by
  // reciprocal (fast-math builds).
  x = std::clamp(x / norm, -1.0f, 1.0f);
  y = std::clamp(y / norm, -1.0f, 1.0f);
  z = std::clamp(z / norm, -1.0f, 1.0f);
  w = std::clamp(w / norm, -1.0f, 1.0f);
}

void VyrQuaternion::FromAngleAxis(float angle, const VyrVector3& axis) {
  const float half = angle * 0.5f;
  const float sine = std::sin(half);
  x = sine * axis.x;
  y = sine * axis.y;
  z = sine * axis.z;
  w = std::cos(half);
}

VyrQuaternion VyrQuaternion::UnitBetween(const VyrVector3& from, const VyrVector3& to) {
  // (from × to, from·to + |from||to|) is twice the half-angle rotation scaled by |from||to|; with
  // unit vectors the scalar is from·to + 1.
  const float lengths = from.Magnitude() * to.Magnitude();
  const float scalar = from.Dot(to) + lengths;
  if (lengths > 0.0f && scalar <= 1e-6f * lengths) {
    // Opposite directions: the cross product vanishes, so turn half way round any perpendicular.
    VyrVector3 perpendicular = from.Cross(VyrVector3::X_AXIS);
    if (perpendicular.Magnitude() < 0.1f * from.Magnitude()) perpendicular = from.Cross(VyrVector3::Y_AXIS);
    const VyrVector3 axis = perpendicular.Unit();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  const VyrVector3 axis = from.Cross(to);
  VyrQuaternion rotation(axis.x, axis.y, axis.z, scalar);
  rotation.Normalize();
  return rotation;
}

void VyrQuaternion::ToMatrix(VyrMatrix& out) const {
  const float x2 = x + x;
  const float y2 = y + y;
  const float z2 = z + z;
  float* m = out.m;
  m[0] = 1.0f - (y * y2 + z * z2);
  m[1] = x * y2 + w * z2;
  m[2] = x * z2 - w * y2;
  m[4] = x * y2 - w * z2;
  m[5] = 1.0f - (x * x2 + z * z2);
  m[6] = y * z2 + w * x2;
  m[8] = x * z2 + w * y2;
  m[9] = y * z2 - w * x2;
  m[10] = 1.0f - (x * x2 + y * y2);
  m[3] = m[7] = m[11] = m[12] = m[13] = m[14] = 0.0f;
  m[15] = 1.0f;
}

void VyrQuaternion::FromMatrix(const VyrMatrix& matrix) {
  // The formulas are those for column vectors; the final negation of x, y and z turns them to the
  // row-vector storage. Both square roots are of values of at least 1 for any finite matrix (the
  // second branch picks the largest diagonal element while the trace is not positive), so the
  // divisions are safe.
  const float* m = matrix.m;
  const float trace = m[0] + m[5] + m[10];
  float vector[3];
  if (trace > 0.0f) {
    const float root = std::sqrt(trace + 1.0f);
    const float scale = 0.5f / root;
    w = root * 0.5f;
    vector[0] = (m[9] - m[6]) * scale;
    vector[1] = (m[2] - m[8]) * scale;
    vector[2] = (m[4] - m[1]) * scale;
  } else {
    static constexpr int kNext[3] = {1, 2, 0};
    int i = m[5] > m[0] ? 1 : 0;
    if (m[10] > m[5 * i]) i = 2;
    const int j = kNext[i];
    const int k = kNext[j];
    const float root = std::sqrt(m[5 * i] - m[5 * j] - m[5 * k] + 1.0f);
    const float scale = 0.5f / root;
    vector[i] = root * 0.5f;
    w = (m[4 * k + j] - m[4 * j + k]) * scale;
    vector[j] = (m[4 * j + i] + m[4 * i + j]) * scale;
    vector[k] = (m[4 * k + i] + m[4 * i + k]) * scale;
  }
  x = -vector[0];
  y = -vector[1];
  z = -vector[2];
}

VyrVector3 VyrQuaternion::Transform(const VyrVector3& v) const {
  const VyrQuaternion conjugate(-x, -y, -z, w);
  const VyrQuaternion rotated = conjugate * VyrQuaternion(v.x, v.y, v.z, 0.0f) * *this;
  return {rotated.x, rotated.y, rotated.z};
}

void VyrQuaternion::VyrQuaternionSlerp(const VyrQuaternion& a, const VyrQuaternion& b, float t,
                                       VyrQuaternion& out) {
  VyrQuaternion end = b;
  if (SumOfSquares(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w) <
      SumOfSquares(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w)) {
    end = VyrQuaternion(-b.x, -b.y, -b.z, -b.w);
  }
  // After the fold a·end is not negative, so the two are never nearly opposite here.
  const float cosine = Dot(a, end);
  float start_weight;
  float end_weight;
  if (1.0f - cosine <= 5e-6f) {
    // Too close for sin(ω) to divide by: blend linearly.
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    start_weight = 1.0f - clamped;
    end_weight = clamped;
  } else {
    const float omega = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    const float sine = std::sin(omega);
    start_weight = std::sin((1.0f - t) * omega) / sine;
    end_weight = std::sin(t * omega) / sine;
  }
  out = VyrQuaternion(start_weight * a.x + end_weight * end.x, start_weight * a.y + end_weight * end.y,
                      start_weight * a.z + end_weight * end.z, start_weight * a.w + end_weight * end.w);
}
