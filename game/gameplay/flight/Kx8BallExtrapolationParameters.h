// Kx8BallExtrapolationParameters: the physical constants of one flight extrapolation (units: metres,
// seconds, radians). Two fields are kept in their places for the record's layout but read by no step.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"

struct Kx8BallExtrapolationParameters {
  float time_step = 1.0f / 15.0f;
  float gravity = 9.8f;
  // Both act as a force on the 0.4 kg ball; the curve only before the first bounce.
  VyrVector3 wind;
  VyrVector3 curve;
  float ground_height = 0.0f;
  float unused_scale = 1.0f;
  float ground_damping = 0.95f;  // per second
  float restitution = 0.75f;
  float unused_friction = 0.08f;
  float air_drag = 0.17f;         // per second
  float maximum_spin = 43.9823f;  // rad/s, 14 pi
  int bounce_limit = -1;          // -1: none
};
