// VyrCurve: the interface of a parametric 3-D curve over the parameter u in 0..1. Evaluate is the
// exact point; Approximate reads precomputed sample tables instead (cheaper, and it also knows the
// distance along the curve). What a curve does outside 0..1 is the implementation's business.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"

class VyrCurve {
 public:
  virtual ~VyrCurve() = default;

  // The exact point of the curve at u.
  virtual VyrVector3 Evaluate(float u) const = 0;
  // The exact distance along the curve from its start to u.
  virtual float EvaluateDistance(float u) = 0;
  // The point at u read from the sample tables.
  virtual VyrVector3 Approximate(float u) = 0;
  // The distance along the curve to u read from the sample tables.
  virtual float ApproximateDistance(float u) = 0;
};
