// BlockingInfo: marking and searching the occupancy map of a generated level.
#include "game/gameplay/events/BlockingInfo.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/VyrCore/common/VyrLog.h"

namespace {

// Walking off a blocked range lands this far (radians) past its end.
constexpr float kRangeMargin = 0.05f;
// Just over one diameter, so neighbours in a line do not count as overlapping: with radius 1 the
// centres are 2.05 apart and the reach is 2.
constexpr float kLineStepPerRadius = 2.05f;

// rand() × 2⁻³¹: a draw in [0, 1) from the process-wide sequence.
float UnitDraw() { return static_cast<float>(std::rand()) * (1.0f / 2147483648.0f); }

float DrawBetween(float low, float high) { return low + (high - low) * UnitDraw(); }

}  // namespace

void BlockingInfo::Init(const Sector& new_sector) {
  sector = new_sector;
  area = sector.GetArea();
  occupied_area = 0.0f;
  circles.clear();
  blocked_angles.clear();
  // Shifting by -π keeps such a sector away from the jump of atan2 at ±π: 3π/4 to 5π/4 becomes
  // -π/4 to π/4, where plain comparisons of angles work.
  flipped = sector.max_angle > std::numbers::pi_v<float> / 2.0f;
  if (flipped) {
    sector.min_angle -= std::numbers::pi_v<float>;
    sector.max_angle -= std::numbers::pi_v<float>;
  }
}

void BlockingInfo::ToPolar(VyrVector3 point, float& angle, float& distance) const {
  const VyrVector3 offset = point - sector.centre;
  // Negating both offsets turns the direction by π, matching the shift in Init: in a flipped
  // sector a point straight along -z has angle 0.
  angle = flipped ? std::atan2(-offset.x, -offset.z) : std::atan2(offset.x, offset.z);
  distance = offset.Magnitude();
}

bool BlockingInfo::InsideSector(const CircleRegion& circle) const {
  float angle = 0.0f;
  float distance = 0.0f;
  ToPolar(circle.centre, angle, distance);
  // Only the circle's centre is tested, so its rim may reach past the sector's edge or into a
  // blocked range.
  return GetRangeAt(angle) == nullptr && sector.min_radius < distance && distance < sector.max_radius &&
         sector.min_angle < angle && angle < sector.max_angle;
}

bool BlockingInfo::Occupied(const CircleRegion& circle) const {
  if (!InsideSector(circle)) return true;
  for (const CircleRegion& placed : circles) {
    const VyrVector3 offset = placed.centre - circle.centre;
    const float reach = placed.radius + circle.radius;
    // Squared distances avoid a root. Radii 1 and 2 at distance 3 give 9 < 9, so touching circles
    // are both allowed.
    if (offset.Dot(offset) < reach * reach) return true;
  }
  return false;
}

// Adds the full circle without any test; SetLineOccupied calls Occupied first.
void BlockingInfo::SetCircleOccupied(const CircleRegion& circle) {
  circles.push_back(circle);
  occupied_area += std::numbers::pi_v<float> * circle.radius * circle.radius;
}

// This form leaves occupied_area unchanged, unlike the one that takes a circle.
void BlockingInfo::SetAngleOccupied(const AngleRange& range) { blocked_angles.push_back(range); }

void BlockingInfo::SetAngleOccupied(const CircleRegion& circle) {
  float angle = 0.0f;
  float distance = 0.0f;
  ToPolar(circle.centre, angle, distance);
  // Radius 1 at distance 10 gives a half-width of about 0.15 radians.
  const float half = 1.5f * std::fabs(std::atan2(circle.radius, distance));
  blocked_angles.push_back(AngleRange{angle - half, angle + half});
  // The area of a wedge 2 × half wide, from the centre out to max_radius.
  occupied_area += sector.max_radius * sector.max_radius * half;
}

float BlockingInfo::SetLineOccupied(VyrVector3 start, VyrVector3 direction, float radius, float length,
                                    bool blockAngles) {
  // The radius must be above zero for the walk to advance.
  const float step = kLineStepPerRadius * radius;
  float walked = 0.0f;
  int marked = 0;
  while (walked < length) {
    const CircleRegion circle{start + direction * walked, radius};
    if (Occupied(circle)) break;
    SetCircleOccupied(circle);
    if (blockAngles) SetAngleOccupied(circle);
    ++marked;
    // Computed from the count rather than summed, so rounding does not build up. On free ground,
    // radius 1 and length 5 mark circles at 0, 2.05 and 4.1, and the result is 6.15, past the
    // length.
    walked = static_cast<float>(marked) * step;
  }
  return static_cast<float>(marked) * step;
}

// The pointer refers into blocked_angles and is good only until a range is added or Init clears
// them.
const AngleRange* BlockingInfo::GetRangeAt(float angle) const {
  for (const AngleRange& range : blocked_angles) {
    if (range.low < angle && angle < range.high) return &range;
  }
  return nullptr;
}

float BlockingInfo::GetDifficultyCost(float, float, float distance) const {
  // The cost is 0.7 at max_radius, 0.95 halfway and 1.7 at the centre.
  const float nearness = 1.0f - distance / sector.max_radius;
  return 0.7f + nearness * nearness;
}

bool BlockingInfo::SearchUnoccupiedAngle(float& angle) const {
  for (int attempt = 0; attempt < kAngleAttempts; ++attempt) {
    float candidate = DrawBetween(sector.min_angle, sector.max_angle);
    float direction = 0.0f;
    while (sector.min_angle < candidate && candidate < sector.max_angle) {
      const AngleRange* range = GetRangeAt(candidate);
      if (range == nullptr) {
        angle = candidate;
        return true;
      }
      // The way out is chosen at the first range, towards its nearer end, and then kept, so two
      // neighbouring ranges cannot send the candidate back and forth. In a range from 0.1 to 0.5,
      // 0.32 moves up to 0.55. An exact middle goes down. Leaving the sector ends the attempt.
      if (direction == 0.0f) {
        const float middle = 0.5f * (range->low + range->high);
        direction = middle > candidate ? 1.0f : (middle < candidate ? -1.0f : 0.0f);
      }
      candidate = direction > 0.0f ? range->high + kRangeMargin : range->low - kRangeMargin;
    }
  }
  return false;
}

CircleRegion BlockingInfo::GetUnoccupiedPos(float radius, float& cost) const {
  for (int attempt = 0; attempt < kPositionAttempts; ++attempt) {
    float angle = 0.0f;
    if (!SearchUnoccupiedAngle(angle)) continue;
    const float distance = DrawBetween(sector.min_radius, sector.max_radius);
    const float candidate_cost = GetDifficultyCost(0.0f, 0.0f, distance);
    // A limit of 0.95 admits only distances beyond half of max_radius, and one of 0.7 or less
    // admits none. A rejected draw still uses up an attempt.
    if (!(candidate_cost < cost)) continue;
    // Undoes the half turn of a flipped sector, so the position is in world directions again.
    const float sign = flipped ? -1.0f : 1.0f;
    const CircleRegion circle{
        sector.centre + VyrVector3(sign * std::sin(angle), 0.0f, sign * std::cos(angle)) * distance, radius};
    if (Occupied(circle)) continue;
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "Got cost of %f", static_cast<double>(candidate_cost));
    cost = candidate_cost;
    return circle;
  }
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "RAN OUT OF ATTEMPTS");
  return CircleRegion{};
}

CircleRegion BlockingInfo::GetUnoccupiedPosInRectangle(float radius, const VyrRect<float>& rect,
                                                       float&) const {
  for (int attempt = 0; attempt < kPositionAttempts; ++attempt) {
    const float x = DrawBetween(rect.left, rect.right);
    const float z = DrawBetween(rect.top, rect.bottom);
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "Trying pos %f\t%f\t%f", static_cast<double>(x), 0.0,
                static_cast<double>(z));
    const CircleRegion circle{VyrVector3(x, 0.0f, z), radius};
    // The rectangle is not clipped to the sector: a draw outside the sector is rejected here and
    // costs an attempt.
    if (!Occupied(circle)) return circle;
  }
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "RAN OUT OF ATTEMPTS");
  return CircleRegion{};
}
