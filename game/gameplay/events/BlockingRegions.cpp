// Sector's area.
#include "game/gameplay/events/BlockingRegions.h"

#include <algorithm>
#include <numbers>

// Defines the empty sector and the area of a ring slice: a quarter turn between radii 1 and 3
// gives 2π.
const Sector Sector::NONE{};

float Sector::GetArea() const {
  const float share = std::clamp((max_angle - min_angle) / (2.0f * std::numbers::pi_v<float>), 0.0f, 1.0f);
  return share * std::numbers::pi_v<float> * (max_radius * max_radius - min_radius * min_radius);
}
