// PVRTMatrix: the matrix and quaternion routines of the POD scene reader. Matrices are 16 floats,
// row by row, applied to row vectors (v × M) with the translation in f[12..14]; a × b applies a
// first. Quaternions are (x, y, z, w) in the POD file's convention. Plain functions over plain
// records, so the animation code and the renderer share one set of rounding rules.
#pragma once

struct PVRTVECTOR3f {
  float x, y, z;
};

struct PVRTQUATERNIONf {
  float x, y, z, w;
};

struct PVRTMATRIXf {
  float f[16];
  float* operator[](int row) { return &f[row * 4]; }
  const float* operator[](int row) const { return &f[row * 4]; }
};

void PVRTMatrixIdentityF(PVRTMATRIXf& out);
// out = a × b; out may be a or b.
void PVRTMatrixMultiplyF(PVRTMATRIXf& out, const PVRTMATRIXf& a, const PVRTMATRIXf& b);
void PVRTMatrixTranslationF(PVRTMATRIXf& out, float x, float y, float z);
void PVRTMatrixScalingF(PVRTMATRIXf& out, float x, float y, float z);
// Inverse of an affine matrix. The determinant of the 3×3 part is summed in double with positive
// and negative terms apart; when it is negligible against their magnitudes (relative 1e-15) the
// matrix counts as singular and `out` is left as it was. out may be in.
void PVRTMatrixInverseF(PVRTMATRIXf& out, const PVRTMATRIXf& in);
// out = a + t (b − a).
void PVRTMatrixVec3LerpF(PVRTVECTOR3f& out, const PVRTVECTOR3f& a, const PVRTVECTOR3f& b, float t);
// The rotation matrix of a unit quaternion.
void PVRTMatrixRotationQuaternionF(PVRTMATRIXf& out, const PVRTQUATERNIONf& q);
// Scales q to unit length; a zero quaternion becomes the identity.
void PVRTMatrixQuaternionNormalizeF(PVRTQUATERNIONf& q);
// Spherical interpolation along the shorter arc. t outside [0, 1] gives the identity quaternion;
// an angle of exactly 0 gives a. out may alias a or b.
void PVRTMatrixQuaternionSlerpF(PVRTQUATERNIONf& out, const PVRTQUATERNIONf& a, const PVRTQUATERNIONf& b,
                                float t);
