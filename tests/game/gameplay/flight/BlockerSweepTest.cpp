// The rectangle test against a brute-force sweep: a table of launches toward blockers of each kind
// (a wall blocker, one turned toward an angled kick, one tipped back by its pop, a wide and tall one,
// the keeper on the goal line) is flown, every step of each flight goes through the rectangle test,
// and the same flight is walked in 1 mm steps to find where it passes through the blocker's face and
// whether the ball touches the face there. On every flight across the face's plane the two must
// agree: no hit missed, none invented. Flights that pass within a centimetre of the contact's edge
// are left out, where a millimetre's walk and the test's straight step may fairly differ.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/VyrCore/math/VyrMatrix.h"
#include "game/gameplay/flight/Kx8BallExtrapolator.h"
#include "game/gameplay/flight/Kx8BallExtrapolatorHelper.h"

namespace {

constexpr int kNodes = 160;
constexpr float kBallRadius = 0.11f;
constexpr float kFaceHalfThickness = 0.06f;
constexpr float kSweepStep = 0.001f;
constexpr float kEdgeMargin = 0.01f;
constexpr float kDegrees = 3.14159265f / 180.0f;

struct BlockerKind {
  const char* name;
  VyrVector3 centre;    // of the base
  VyrVector3 rotation;  // angles, as the level gives them
  float width;
  float height;
  float kick_distance;  // from the ball to the blocker, along its facing
};

const BlockerKind kKinds[] = {
    {"wall", {0.0f, 0.0f, 14.85f}, {0.0f, 0.0f, 0.0f}, 0.7f, 1.8f, 9.15f},
    {"turned", {-4.0f, 0.0f, 12.0f}, {0.0f, -0.4f, 0.0f}, 0.7f, 1.8f, 9.4f},
    {"popping", {1.0f, 0.0f, 15.0f}, {0.35f, 0.0f, 0.0f}, 0.7f, 1.8f, 9.75f},
    {"wide", {2.0f, 0.0f, 20.0f}, {0.0f, 0.15f, 0.0f}, 1.4f, 2.25f, 10.3f},
    {"keeper", {0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.7f, 1.8f, 24.0f},
};

// The blocker's frame, as the rectangle test places it.
struct Frame {
  explicit Frame(const BlockerKind& kind) {
    placement.RotMatrix(-kind.rotation.x, -kind.rotation.y, -kind.rotation.z);
    placement.m[12] = kind.centre.x;
    placement.m[13] = kind.centre.y;
    placement.m[14] = kind.centre.z;
    to_local = placement.Inverse();
  }
  VyrMatrix placement;
  VyrMatrix to_local;
};

// What the sweep found where the path first passes through the face's plane from the front.
struct Sweep {
  bool crossed = false;
  bool hit = false;
  float edge_distance = 0.0f;  // how far the ball's contact was from the contact's edge
  bool straddled = false;      // both ends of that step lie outside the blocker's bounding sphere
};

Sweep SweepFlight(const Kx8BallExtrapolationNode* start, const BlockerKind& kind, const Frame& frame) {
  const float half_width = kind.width / 2.0f;
  const VyrVector3 middle(kind.centre.x, kind.centre.y + kind.height / 2.0f, kind.centre.z);
  const float reach = kBallRadius + std::sqrt(kind.width * kind.width + kind.height * kind.height) / 2.0f;
  Sweep sweep;
  for (const Kx8BallExtrapolationNode* node = start; node->valid && node->next != nullptr;
       node = node->next) {
    const VyrVector3 a = frame.to_local.TransformPos(node->position);
    const VyrVector3 b = frame.to_local.TransformPos(node->next->position);
    // A metre past the face the ball is gone for good: these flights do not come back.
    if (a.z < -1.0f) break;
    // A straight step passes through the plane only between ends on either side of it.
    if (!(a.z > 0.0f && b.z <= 0.0f)) continue;
    const int samples = static_cast<int>(std::ceil((b - a).Magnitude() / kSweepStep));
    VyrVector3 previous = a;
    for (int k = 1; k <= samples; ++k) {
      const VyrVector3 at = a + (b - a) * (static_cast<float>(k) / static_cast<float>(samples));
      if (previous.z > 0.0f && at.z <= 0.0f) {
        const float beyond_x = at.x - std::clamp(at.x, -half_width, half_width);
        const float beyond_y = at.y - std::clamp(at.y, 0.0f, kind.height);
        const float contact =
            std::sqrt(beyond_x * beyond_x + beyond_y * beyond_y + kFaceHalfThickness * kFaceHalfThickness);
        sweep.crossed = true;
        sweep.hit = contact < kBallRadius;
        sweep.edge_distance = std::fabs(contact - kBallRadius);
        sweep.straddled = (node->position - middle).Magnitude() >= reach &&
                          (node->next->position - middle).Magnitude() >= reach;
        return sweep;
      }
      previous = at;
    }
  }
  return sweep;
}

// Whether the rectangle test reports a hit on any step of the flight, up to a metre past the face.
bool RectangleTestHits(Kx8BallExtrapolationNode* start, Kx8BallExtrapolator& extrapolator,
                       const BlockerKind& kind, const Frame& frame) {
  for (Kx8BallExtrapolationNode* node = start; node->valid && node->next != nullptr; node = node->next) {
    if (frame.to_local.TransformPos(node->position).z < -1.0f) break;
    if (Kx8BallExtrapolatorHelper::CheckRectangleCollision(node, extrapolator, kind.centre, kind.rotation,
                                                           kind.width, kind.height))
      return true;
  }
  return false;
}

TEST(BlockerSweepTest, TheRectangleTestFindsEveryFaceTheBallTouchesAndNoOther) {
  const float speeds[] = {22.0f, 25.5f, 29.0f};
  auto buffer = Kx8BallExtrapolator::CreateExtrapolationBuffer(kNodes);
  Kx8BallExtrapolator extrapolator;
  // A hit only reports: the flight is the one the sweep walks.
  extrapolator.SetCollisionResponse(false);
  int hits = 0;
  int straddled_hits = 0;
  int misses = 0;
  int disagreeing = 0;
  std::vector<std::string> disagreements;  // the first few
  for (const BlockerKind& kind : kKinds) {
    const Frame frame(kind);
    VyrVector3 facing = frame.placement.TransformVec(VyrVector3(0.0f, 0.0f, 1.0f));
    facing.y = 0.0f;
    facing = facing.Unit();
    const VyrVector3 side(facing.z, 0.0f, -facing.x);
    for (int further = 0; further < 4; ++further) {
      // Kicks from a little further back cross the face at another point of their steps.
      const float distance = kind.kick_distance + 0.45f * static_cast<float>(further);
      const VyrVector3 ball = VyrVector3(kind.centre.x, kBallRadius, kind.centre.z) + facing * distance;
      for (const float speed : speeds) {
        for (int rise = 0; rise <= 14; ++rise) {
          const float elevation = 3.0f + static_cast<float>(rise);
          for (int across = -4; across <= 4; ++across) {
            const float aside = 0.12f * static_cast<float>(across);
            // Aimed `aside` metres to the side of the blocker's middle, rising at `elevation`.
            const VyrVector3 aim = (side * aside - facing * distance).Unit();
            const VyrVector3 velocity = (aim * std::cos(elevation * kDegrees) +
                                         VyrVector3(0.0f, std::sin(elevation * kDegrees), 0.0f)) *
                                        speed;
            extrapolator.Extrapolate(&buffer[0], kNodes, ball, velocity, VyrQuaternion(),
                                     {-12.0f, 3.0f, 0.0f});
            const Sweep sweep = SweepFlight(&buffer[0], kind, frame);
            // Only flights across the face's plane: one that stops short of it is not in question here.
            if (!sweep.crossed || sweep.edge_distance < kEdgeMargin) continue;
            hits += sweep.hit;
            misses += !sweep.hit;
            straddled_hits += sweep.hit && sweep.straddled;
            if (RectangleTestHits(&buffer[0], extrapolator, kind, frame) == sweep.hit) continue;
            ++disagreeing;
            if (disagreements.size() < 12) {
              disagreements.push_back(std::string(kind.name) + " at " + std::to_string(speed) + " m/s, " +
                                      std::to_string(elevation) + " degrees, " + std::to_string(aside) +
                                      " m aside: " + (sweep.hit ? "hit missed" : "hit invented"));
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(disagreeing, 0) << testing::PrintToString(disagreements);
  // The table reaches what it is for: many hits and misses, and fast steps across a face.
  EXPECT_GT(hits, 200);
  EXPECT_GT(misses, 200);
  EXPECT_GT(straddled_hits, 20);
}

}  // namespace
