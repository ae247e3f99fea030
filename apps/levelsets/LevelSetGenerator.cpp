// LevelSetGenerator: ball spot, blockers and glory-camera bounds of one ladder level.
#include "apps/levelsets/LevelSetGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

namespace {

using Point = std::array<float, 3>;

// Builds one level's objects in a frame with the goal centre at the origin, x across the pitch and
// z away from the goal. Generate finds the group's rule, seeds Draws, places the ball, then the
// blockers, and turns each placement into an entry, with the glory bounds last. A single Draws is
// handed through all these steps, so adding, removing or moving a draw changes whatever is drawn
// after it in that level.
constexpr float kWallDistance = 9.15f;  // of the wall from the ball
constexpr float kWallSpacing = 0.8f;    // between neighbours in the wall
constexpr int kMaxWallSize = 4;
constexpr float kDeepClearance = 3.0f;   // deep blockers stay this far off the goal line and wall
constexpr float kBlockerSpacing = 1.0f;  // between deep blockers and anything placed
constexpr int kDeepAttempts = 20;
constexpr float kGoalLineMargin = 0.5f;
// A quarter of a metre inside kPitchHalfWidth, so a clamped ball stays off the touch line.
constexpr float kBallSpotHalfWidth = 33.75f;

// SplitMix64: small, fixed and the same on every machine.
class Draws {
 public:
  explicit Draws(uint64_t seed) : state_(seed) {}
  // Uniform in [0, 1), 24 bits.
  float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
  float Between(float low, float high) { return low + (high - low) * Unit(); }
  // Both ends are included: for 2 to 4, a Unit of 0.5 gives 2 + int(1.5) = 3.
  int Count(int low, int high) { return low + static_cast<int>(Unit() * static_cast<float>(high - low + 1)); }

 private:
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t state_;
};

struct PlacedBlocker {
  Point position{};
  float slide = 0.0f;  // sliding range each side, metres
};

float Distance(const Point& a, const Point& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// Over its whole sliding range: clear of the ball, on the pitch, in front of the goal line.
bool Fits(const Point& ball, const PlacedBlocker& blocker) {
  // Subtracting the slide from the distance gives the worst case for any sliding direction, so the
  // facing angle is not needed: 9.15 m with a slide of 1.5 leaves 7.65, above the clearance. The
  // pitch limits likewise allow for the full slide along both axes.
  const Point& p = blocker.position;
  return Distance(ball, p) - blocker.slide >= LevelSetGenerator::kBallClearance &&
         std::fabs(p[0]) + blocker.slide <= LevelSetGenerator::kPitchHalfWidth &&
         p[2] - blocker.slide >= kGoalLineMargin && p[2] + blocker.slide <= LevelSetGenerator::kPitchLength;
}

bool ClearOfOthers(const std::vector<PlacedBlocker>& placed, const Point& p) {
  // Compares standing positions only, as slides are drawn later in BlockerEntry; with nothing
  // placed yet it holds.
  return std::all_of(placed.begin(), placed.end(), [&p](const PlacedBlocker& other) {
    return Distance(other.position, p) >= kBlockerSpacing;
  });
}

ObjectListAttribute FloatAttribute(const char* name, float value) {
  ObjectListAttribute attribute;
  attribute.name = name;
  attribute.is_float = true;
  attribute.float_value = value;
  return attribute;
}

ObjectListAttribute IntAttribute(const char* name, int32_t value) {
  ObjectListAttribute attribute;
  attribute.name = name;
  attribute.int_value = value;
  return attribute;
}

ObjectListEntry MakeEntry(int16_t type, const Point& position, const char* model, const char* name) {
  ObjectListEntry entry;
  entry.type = type;
  entry.scale = LevelSetGenerator::kObjectScale;
  entry.position = position;
  entry.model = model;
  entry.name = name;
  return entry;
}

Point BallSpot(const GroupRule& rule, Draws& draws) {
  // The angle is measured from the line straight out of the goal: 30 degrees at 20 m puts the ball
  // at x 10, z 17.3.
  const float max_angle = rule.max_angle_degrees * std::numbers::pi_v<float> / 180.0f;
  const float angle = draws.Between(-max_angle, max_angle);
  const float distance = draws.Between(rule.min_distance, rule.max_distance);
  // Only x is clamped: 50 m at 60 degrees gives x 43.3, cut to 33.75, while z stays 25, so the
  // ball ends up nearer than the drawn distance.
  return {std::clamp(distance * std::sin(angle), -kBallSpotHalfWidth, kBallSpotHalfWidth), 0.0f,
          distance * std::cos(angle)};
}

// A wall across the line to the goal centre, then deep blockers between wall and goal.
std::vector<PlacedBlocker> PlaceBlockers(const Point& ball, int count, Draws& draws) {
  const float reach = std::hypot(ball[0], ball[2]);
  // Dividing by reach needs a ball away from the goal centre, which the parser's demand for a
  // distance above zero provides.
  const Point toward_goal{-ball[0] / reach, 0.0f, -ball[2] / reach};
  // toward_goal turned by a quarter: for a ball straight in front it is (0, 0, -1), and across is
  // (-1, 0, 0).
  const Point across{toward_goal[2], 0.0f, -toward_goal[0]};
  const auto along = [&](float forward, float sideways) {
    return Point{ball[0] + toward_goal[0] * forward + across[0] * sideways, 0.0f,
                 ball[2] + toward_goal[2] * forward + across[2] * sideways};
  };
  std::vector<PlacedBlocker> placed;
  const int wall = std::min(count, kMaxWallSize);
  const float wall_shift = draws.Between(-0.5f, 0.5f);
  for (int i = 0; i < wall; ++i) {
    // Centres the wall on the shifted line: four blockers stand at -1.2, -0.4, 0.4 and 1.2 m from
    // its middle.
    const PlacedBlocker blocker{along(kWallDistance, wall_shift + (i - 0.5f * (wall - 1)) * kWallSpacing),
                                0.0f};
    // A wall blocker that does not fit is dropped, not moved. With the ball 9 m straight out, the
    // wall would stand at z -0.15, behind the goal line, so none remains.
    if (Fits(ball, blocker)) placed.push_back(blocker);
  }
  const float deep_near = kWallDistance + kDeepClearance;
  const float deep_far = reach - kDeepClearance;
  // Forward distances run from 12.15 m to reach - 3, so a ball within 15.15 m of the goal gets no
  // deep blockers. One that finds no place in its attempts is left out, and the result can be
  // shorter than count.
  for (int i = wall; i < count && deep_near < deep_far; ++i) {
    for (int attempt = 0; attempt < kDeepAttempts; ++attempt) {
      const PlacedBlocker blocker{along(draws.Between(deep_near, deep_far), draws.Between(-2.5f, 2.5f)),
                                  0.0f};
      if (Fits(ball, blocker) && ClearOfOthers(placed, blocker.position)) {
        placed.push_back(blocker);
        break;
      }
    }
  }
  return placed;
}

ObjectListEntry BlockerEntry(const Point& ball, PlacedBlocker blocker, int index, bool moving, bool popping,
                             Draws& draws) {
  char name[8];
  // The remainder keeps the number at two digits, so the name and its terminator fit the buffer.
  std::snprintf(name, sizeof name, "blk%02d", index % 100);
  ObjectListEntry entry = MakeEntry(1, blocker.position, "zub_blocker.pod", name);
  // The angle from +z towards +x of the direction from blocker to ball, which is 0 when the ball
  // lies straight up the pitch from it.
  entry.further = {0.0f, std::atan2(ball[0] - blocker.position[0], ball[2] - blocker.position[2]), 0.0f};
  entry.attributes = {FloatAttribute("x_base_dimensions", 0.7f), FloatAttribute("y_base_dimensions", 2.0f)};
  if (moving) {
    blocker.slide = draws.Between(0.5f, 1.5f);
    const float speed = draws.Between(1.0f, 2.5f);
    const int flags = draws.Unit() < 0.5f ? 1 : 0;
    // Tested after the three draws, so a blocker without room to slide uses up as many as one with
    // room; it simply stands still.
    if (Fits(ball, blocker)) {
      entry.attributes.push_back(FloatAttribute("left_move_range", blocker.slide));
      entry.attributes.push_back(FloatAttribute("right_move_range", blocker.slide));
      entry.attributes.push_back(FloatAttribute("move_speed", speed));
      entry.attributes.push_back(IntAttribute("flags", flags));
    }
  }
  if (popping) {
    const float up = draws.Between(2.0f, 4.0f);
    const float down = draws.Between(0.8f, 1.6f);
    entry.attributes.push_back(FloatAttribute("up_duration", up));
    entry.attributes.push_back(FloatAttribute("down_duration", down));
    // Starts anywhere within one full cycle, so popping blockers need not move together: 3 up and
    // 1 down gives 0 to 4.
    entry.attributes.push_back(FloatAttribute("start_time", draws.Between(0.0f, up + down)));
  }
  return entry;
}

}  // namespace

std::vector<ObjectListEntry> LevelSetGenerator::Generate(const LevelSetRules& rules, const LadderSet& set,
                                                         int level) {
  std::vector<ObjectListEntry> entries;
  // The first level has the fixed opener ball alone and uses no draws.
  if (level == 0) {
    entries.push_back(
        MakeEntry(2, {rules.opener_ball[0], rules.opener_ball[1], rules.opener_ball[2]}, "", "ball"));
    return entries;
  }
  const GroupRule* rule = rules.RuleOfGroup(level / kLevelsPerGroup);
  if (rule == nullptr) return entries;
  // The factor keeps neighbouring seeds apart: seed 2, level 7 gives 2000013, and levels below
  // 1000003 cannot run into the next seed's.
  Draws draws(set.seed * 1000003ull + static_cast<uint64_t>(level));
  const Point ball = BallSpot(*rule, draws);
  entries.push_back(MakeEntry(2, ball, "", "ball"));

  const std::vector<PlacedBlocker> blockers =
      PlaceBlockers(ball, draws.Count(rule->min_blockers, rule->max_blockers), draws);
  // Counts the blockers actually placed, so popping is taken from the real end of the list.
  const int count = static_cast<int>(blockers.size());
  for (int i = 0; i < count; ++i) {
    // Sliding is dealt from the front, where the wall is, and popping from the back. With two of
    // each, five blockers share none, but with three placed the middle one does both.
    const bool moving = i < rule->moving;
    const bool popping = i >= count - rule->popping;
    entries.push_back(
        BlockerEntry(ball, blockers[static_cast<std::size_t>(i)], i + 1, moving, popping, draws));
  }

  // An every of 5 picks levels 4, 9 and 14; 0 turns the camera off and also keeps the remainder
  // from dividing by zero.
  if (rules.glory.every > 0 && (level + 1) % rules.glory.every == 0) {
    ObjectListEntry glory = MakeEntry(3, {0.0f, 0.0f, 0.0f}, "", "glory");
    glory.attributes = {FloatAttribute("fov", rules.glory.fov),
                        FloatAttribute("trigger_zone_x", rules.glory.zone_x),
                        FloatAttribute("trigger_zone_z", rules.glory.zone_z)};
    entries.push_back(glory);
  }
  return entries;
}
