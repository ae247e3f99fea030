// PVRTMatrix: see PVRTMatrix.h.
#include "framework/GameCore3D/math/PVRTMatrix.h"

#include <algorithm>
#include <cmath>

// Provides the matrix and quaternion arithmetic for affine transforms and for blending between
// poses. Products and inverses are built in a local matrix and copied out last, while translation
// and scaling patch an identity. The rotation builder relies on a unit quaternion and does not
// check for one, so a quaternion of another length has to go through
// PVRTMatrixQuaternionNormalizeF first.
void PVRTMatrixIdentityF(PVRTMATRIXf& out) {
  out = PVRTMATRIXf{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

void PVRTMatrixMultiplyF(PVRTMATRIXf& out, const PVRTMATRIXf& a, const PVRTMATRIXf& b) {
  // Writing straight into out would overwrite entries of a or b that later rows still read when
  // they are the same matrix.
  PVRTMATRIXf result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      result.f[row * 4 + column] = a.f[row * 4 + 0] * b.f[0 + column] + a.f[row * 4 + 1] * b.f[4 + column] +
                                   a.f[row * 4 + 2] * b.f[8 + column] + a.f[row * 4 + 3] * b.f[12 + column];
    }
  }
  out = result;
}

void PVRTMatrixTranslationF(PVRTMATRIXf& out, float x, float y, float z) {
  PVRTMatrixIdentityF(out);
  out.f[12] = x;
  out.f[13] = y;
  out.f[14] = z;
}

void PVRTMatrixScalingF(PVRTMATRIXf& out, float x, float y, float z) {
  PVRTMatrixIdentityF(out);
  out.f[0] = x;
  out.f[5] = y;
  out.f[10] = z;
}

void PVRTMatrixInverseF(PVRTMATRIXf& out, const PVRTMATRIXf& in) {
  const float* m = in.f;
  // The six signed products of the 3×3 determinant. Casting the first factor makes the whole
  // product double, so large entries keep their precision until they cancel.
  const double terms[6] = {
      static_cast<double>(m[0]) * m[5] * m[10],  static_cast<double>(m[4]) * m[9] * m[2],
      static_cast<double>(m[8]) * m[1] * m[6],   -static_cast<double>(m[8]) * m[5] * m[2],
      -static_cast<double>(m[4]) * m[1] * m[10], -static_cast<double>(m[0]) * m[9] * m[6]};
  double positive = 0.0;
  double negative = 0.0;
  // The conditional picks which sum receives the term. Since negative is at most 0, positive -
  // negative below is the sum of the absolute values.
  for (double term : terms) (term >= 0.0 ? positive : negative) += term;
  const double determinant = positive + negative;
  const double magnitude = positive - negative;
  // Rows (1, 2, 0), (2, 4, 0), (0, 0, 1) give terms 4 and -4: the determinant is 0 against a
  // magnitude of 8, so the function returns. Nothing reports this to the caller, who needs a
  // usable value in out beforehand.
  if (determinant == 0.0 || magnitude == 0.0 || std::fabs(determinant / magnitude) < 1e-15) return;

  const auto inverse_determinant = static_cast<float>(1.0 / determinant);
  PVRTMATRIXf result;
  // Cofactors of the 3×3 part, transposed and divided by the determinant. The fourth column of the
  // input is never read; it is taken to be (0, 0, 0, 1).
  result.f[0] = (m[5] * m[10] - m[9] * m[6]) * inverse_determinant;
  result.f[1] = -(m[1] * m[10] - m[9] * m[2]) * inverse_determinant;
  result.f[2] = (m[1] * m[6] - m[5] * m[2]) * inverse_determinant;
  result.f[4] = -(m[4] * m[10] - m[8] * m[6]) * inverse_determinant;
  result.f[5] = (m[0] * m[10] - m[8] * m[2]) * inverse_determinant;
  result.f[6] = -(m[0] * m[6] - m[4] * m[2]) * inverse_determinant;
  result.f[8] = (m[4] * m[9] - m[8] * m[5]) * inverse_determinant;
  result.f[9] = -(m[0] * m[9] - m[8] * m[1]) * inverse_determinant;
  result.f[10] = (m[0] * m[5] - m[4] * m[1]) * inverse_determinant;
  result.f[3] = result.f[7] = result.f[11] = 0.0f;
  result.f[15] = 1.0f;
  // The inverse translation is the negated old one run through the inverted 3×3 part, so that part
  // must be finished first. A scale of 2 with translation (4, 0, 0) gives f[0] = 0.5 and f[12] =
  // -2.
  for (int column = 0; column < 3; ++column) {
    result.f[12 + column] =
        -(m[12] * result.f[column] + m[13] * result.f[4 + column] + m[14] * result.f[8 + column]);
  }
  out = result;
}

void PVRTMatrixVec3LerpF(PVRTVECTOR3f& out, const PVRTVECTOR3f& a, const PVRTVECTOR3f& b, float t) {
  // The new vector is complete before it is assigned, so out may be a or b. t is not clamped: 1.5
  // goes half the distance beyond b.
  out = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

void PVRTMatrixRotationQuaternionF(PVRTMATRIXf& out, const PVRTQUATERNIONf& q) {
  // The signs set the turning direction: (0, 0, 0.7071, 0.7071) gives f[1] = -1 and f[4] = 1, so
  // the row vector (1, 0, 0) becomes (0, -1, 0). Flipping them would transpose the matrix and
  // reverse every rotation.
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  out.f[0] = 1.0f - 2.0f * y * y - 2.0f * z * z;
  out.f[1] = 2.0f * x * y - 2.0f * z * w;
  out.f[2] = 2.0f * x * z + 2.0f * y * w;
  out.f[3] = 0.0f;
  out.f[4] = 2.0f * x * y + 2.0f * z * w;
  out.f[5] = 1.0f - 2.0f * x * x - 2.0f * z * z;
  out.f[6] = 2.0f * y * z - 2.0f * x * w;
  out.f[7] = 0.0f;
  out.f[8] = 2.0f * x * z - 2.0f * y * w;
  out.f[9] = 2.0f * y * z + 2.0f * x * w;
  out.f[10] = 1.0f - 2.0f * x * x - 2.0f * y * y;
  out.f[11] = 0.0f;
  out.f[12] = out.f[13] = out.f[14] = 0.0f;
  out.f[15] = 1.0f;
}

void PVRTMatrixQuaternionNormalizeF(PVRTQUATERNIONf& q) {
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // Besides zero, this catches NaN, infinite components and squares that overflow to infinity, so
  // the division below has a finite, nonzero divisor.
  if (length == 0.0f || !std::isfinite(length)) {
    q = {0.0f, 0.0f, 0.0f, 1.0f};
    return;
  }
  q = {q.x / length, q.y / length, q.z / length, q.w / length};
}

void PVRTMatrixQuaternionSlerpF(PVRTQUATERNIONf& out, const PVRTQUATERNIONf& a, const PVRTQUATERNIONf& b,
                                float t) {
  // Written as a negated range test so that a NaN t, which fails every comparison, also ends here.
  if (!(t >= 0.0f && t <= 1.0f)) {
    out = {0.0f, 0.0f, 0.0f, 1.0f};
    return;
  }
  PVRTQUATERNIONf target = b;
  float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation, so a negative cosine means b's opposite lies nearer. Negating
  // b takes the shorter arc and keeps the angle at or below 90 degrees.
  if (cosine < 0.0f) {
    target = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  // Rounding can push the cosine of two equal unit quaternions just above 1, where acos would
  // return NaN.
  const float angle = std::acos(std::min(cosine, 1.0f));
  // The weights below divide by the sine, which is 0 here.
  if (angle == 0.0f) {
    out = a;
    return;
  }
  const float sine = std::sin(angle);
  // For unit inputs the weights keep the result at unit length: at an angle of 90 degrees and t =
  // 0.5 both are 0.7071.
  const float weight_a = std::sin((1.0f - t) * angle) / sine;
  const float weight_b = std::sin(t * angle) / sine;
  out = {weight_a * a.x + weight_b * target.x, weight_a * a.y + weight_b * target.y,
         weight_a * a.z + weight_b * target.z, weight_a * a.w + weight_b * target.w};
}
