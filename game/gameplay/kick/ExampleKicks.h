// ExampleKicks: the six recorded demonstration kicks the tutorial plays back, one per lesson.
// Points are in input units of a 320 by 480 portrait screen (y up), times in seconds from the
// first point as recorded; playback stretches the times by kTimeScale.
#pragma once

#include <span>

struct ExampleKickPoint {
  float x;
  float y;
  float t;
};

namespace ExampleKicks {

inline constexpr int kCount = 6;
// Recorded times are multiplied by this when a table becomes a gesture.
inline constexpr float kTimeScale = 1.35f;

// The points of kick `index` (0 to kCount - 1); empty for any other index.
std::span<const ExampleKickPoint> Get(int index);

}  // namespace ExampleKicks
