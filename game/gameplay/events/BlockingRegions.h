// Sector, CircleRegion and AngleRange: the shapes of the blocking map. A sector is part of an
// annulus around a centre (metres, radians; angle 0 along +z); a circle region is a placed obstacle;
// an angle range is a blocked wedge seen from the sector's centre. Plain values.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"

struct Sector {
  VyrVector3 centre;
  float min_radius = 0.0f;
  float max_radius = 0.0f;
  float min_angle = 0.0f;
  float max_angle = 0.0f;

  // clamp((max angle - min angle) / 2π, 0, 1) × π × (max radius² - min radius²).
  float GetArea() const;

  static const Sector NONE;  // all zero
};

struct CircleRegion {
  VyrVector3 centre;
  float radius = 0.0f;
};

struct AngleRange {
  float low = 0.0f;
  float high = 0.0f;
};
