// VyrVector2: length and comparison, out-of-line so that every caller gets the same rounding.
#include "engine/VyrCore/math/VyrVector2.h"

#include "engine/VyrCore/math/VyrMath.h"

float VyrVector2::Normalise() {
  const float square = x * x + y * y;
  if (square < VyrMath::kTinySquare) {
    x = y = 0.0f;
    return 0.0f;
  }
  const float reciprocal = VyrMath::RSqrt(square);
  x *= reciprocal;
  y *= reciprocal;
  return square * reciprocal;
}

bool VyrVector2::operator==(const VyrVector2& other) const {
  return VyrMath::Feq(x, other.x) && VyrMath::Feq(y, other.y);
}
