// LevelGenerator: the budget, the ball spot, the blocking map and the obstacles.
#include "game/gameplay/events/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrCore/math/VyrMath.h"
#include "game/gameplay/events/BlockingRegions.h"
#include "game/gameplay/events/PopulatorUtils.h"
#include "game/gameplay/world/GameWorld.h"
#include "game/gameplay/world/GloryCamBounds.h"

namespace {

// Turns one difficulty number into a level by spending a shared budget. Generate fixes the order:
// AddBallPos pays for angle, then distance, sets up the blocking map and reserves the lane and
// goal mouth; the loop then buys blockers where the map is still free. The methods share
// remaining_, blocking_, ball_position_ and world_, and the placing ones need the world_ that
// Generate sets. Reordering the random draws changes the level a seed gives.
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
// A blocker must face the ball's side of the goal this closely (cosine).
constexpr float kMinFacing = 0.7f;
constexpr float kCentreTolerance = 0.0005f;

}  // namespace

LevelGenerator::LevelGenerator() { SetMaxBallGoalDistance(50.0f); }

void LevelGenerator::SetDifficulty(float difficulty) {
  difficulty_ = difficulty;
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_DEBUG, "Total difficulty of %f", static_cast<double>(difficulty));
}

// One budget unit buys 25 m beyond the 12 m minimum, so 50 m gives (50 - 12) / 25 = 1.52, the most
// GetGoalDistance may spend.
void LevelGenerator::SetMaxBallGoalDistance(float metres) {
  max_distance_share_ = (metres - kMinGoalDistance) / kGoalDistanceRange;
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Max goal distance now %f", static_cast<double>(metres));
}

void LevelGenerator::Generate(GameWorld& world) {
  world_ = &world;
  remaining_ = difficulty_;
  AddBallPos();
  if (add_obstacles_) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Spending %f on obstacles", static_cast<double>(remaining_));
    bool first = true;
    // The last purchase may overshoot: with 1.0 left and blockers at 0.3, a full line of
    // ceil(3.33) = 4 costs 1.2 and ends the loop at -0.2.
    while (remaining_ > 0.0f) {
      remaining_ -= first ? RandomLine(remaining_) : RandomScatter(remaining_);
      first = false;
    }
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "%f remaining", static_cast<double>(remaining_));
  }
  world_ = nullptr;
}

// The slice is already deducted here, so callers must not subtract it again. With 2.0 left and a
// limit of 1.52, a draw of 0.5 gives 0.76, which GetGoalDistance turns into 31 m.
float LevelGenerator::SliceDifficulty(float limit) {
  const float slice = PopulatorUtils::RandRange(0.0f, std::min(remaining_, limit));
  remaining_ -= slice;
  return slice;
}

float LevelGenerator::GetGoalDistance() {
  return kMinGoalDistance + kGoalDistanceRange * SliceDifficulty(max_distance_share_);
}

float LevelGenerator::GetBallPosAngle() {
  const float angle = SliceDifficulty(max_angle_);
  return VyrMath::RandInt(2) == 0 ? -angle : angle;
}

VyrVector3 LevelGenerator::AddBallPos() {
  const float angle = GetBallPosAngle();
  const float distance = GetGoalDistance();
  // At angle 1.4 and 50 m, x would be 49.3 and is cut to 33.75 while z stays 8.5. The spot is then
  // about 34.8 m out, so the calls below use its magnitude, not distance.
  ball_position_ = VyrVector3(std::clamp(distance * std::sin(angle), -kBallSpotLimit, kBallSpotLimit), 0.0f,
                              distance * std::cos(angle));
  PopulatorUtils::CreateAtPosition(kBallPositionType, "", world_, ball_position_, VyrVector3::ZERO,
                                   kObjectScale);
  // Adding pi turns the goal-to-ball direction into ball-to-goal. This call initialises the map,
  // so it comes before the lane and goal mouth are marked.
  SetKickBlockingInfo(ball_position_, angle + std::numbers::pi_v<float>, ball_position_.Magnitude());
  SetGoalBlockingInfo(angle, ball_position_.Magnitude());
  blocking_.SetCircleOccupied(CircleRegion{VyrVector3::ZERO, kGoalMouthRadius});
  return ball_position_;
}

void LevelGenerator::SetKickBlockingInfo(const VyrVector3& ball, float angle, float distance) {
  Sector sector;
  sector.centre = ball;
  sector.min_radius = kBallClearance;
  sector.max_radius = distance;
  GetGoalFrustum(ball, angle, sector.min_angle, sector.max_angle);
  blocking_.Init(sector);
}

void LevelGenerator::GetGoalFrustum(const VyrVector3& ball, float angle, float& low, float& high) {
  // The angle arrives with pi added, so its cosine is negative for a ball in front of goal, and
  // fabs restores a positive half-width. Straight on at 12 m it is atan(3.7575 / 12), about 0.30
  // rad; from steep angles the minimum width takes over.
  const float half =
      std::max(std::fabs(std::atan2(std::cos(angle) * kGoalMouthWidth * 0.5f, ball.Magnitude())),
               kMinObstacleFieldWidth * 0.5f);
  low = angle - half;
  high = angle + half;
}

float LevelGenerator::GetBendAngle(float angle, float distance) {
  // The sign opposes the angle and the size fades to zero at 90°. At 12 m and 45° the turn is
  // -0.245 × 0.5, about -0.12 rad.
  const float side = angle > 0.0f ? -1.0f : 1.0f;
  return side * std::atan(3.0f / distance) * (kHalfPi - std::fabs(angle)) / kHalfPi;
}

void LevelGenerator::SetGoalBlockingInfo(float angle, float distance) {
  const float bend = angle + GetBendAngle(angle, distance);
  const VyrVector3 lane(std::sin(bend), 0.0f, std::cos(bend));
  blocking_.SetLineOccupied(lane, lane, kBendLaneRadius, kBendLaneLength, false);
  AddGloryCameraLocator(bend);
}

void LevelGenerator::AddGloryCameraLocator(float angle) {
  const VyrVector3 position(kGloryLocatorDistance * std::sin(angle), kGloryLocatorHeight,
                            kGloryLocatorDistance * std::cos(angle));
  auto* bounds = static_cast<GloryCamBounds*>(PopulatorUtils::CreateAtPosition(
      kGloryBoundsType, "", world_, position, VyrVector3::ZERO, kObjectScale));
  if (bounds != nullptr) bounds->SetBounds(kGloryFieldOfView, kGloryTriggerZone, kGloryTriggerZone);
}

float LevelGenerator::RandomLine(float budget) {
  float cost = budget;
  const CircleRegion circle = blocking_.GetUnoccupiedPos(kObstacleRadius, cost);
  const VyrVector3 outward = circle.centre.Unit();
  // Both cases are at right angles to outward; the sign makes the line walk toward the middle of
  // the pitch. From (3, 0, 4) the direction is (-0.8, 0, 0.6).
  const VyrVector3 direction = circle.centre.x > 0.0f ? VyrVector3(-outward.z, 0.0f, outward.x)
                                                      : VyrVector3(outward.z, 0.0f, -outward.x);
  const float wanted = std::ceil(budget / cost);
  const float walked =
      blocking_.SetLineOccupied(circle.centre, direction, kObstacleRadius, wanted * kCircleStep, true);
  const int count = static_cast<int>(std::lround(walked / kCircleStep));
  if (count == 0) return 1.0f;
  VyrVector3 position = circle.centre;
  for (int i = 0; i < count; ++i) {
    MakeObstacle(position, outward);
    position = position + direction * kCircleStep;
  }
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "%d obstacles at %f apiece", count, static_cast<double>(cost));
  return static_cast<float>(count) * cost;
}

float LevelGenerator::RandomScatter(float budget) {
  float cost = budget;
  const CircleRegion circle = blocking_.GetUnoccupiedPos(kObstacleRadius, cost);
  // The search gave up: the zero circle marks nothing.
  if (circle.radius == 0.0f) return 1.0f;
  // The spot is marked before MakeObstacle can refuse it, so later searches see it as taken either
  // way.
  blocking_.SetCircleOccupied(circle);
  blocking_.SetAngleOccupied(circle);
  return MakeObstacle(circle.centre, circle.centre.Unit()) != nullptr ? cost : 1.0f;
}

GameObject* LevelGenerator::MakeObstacle(const VyrVector3& position, const VyrVector3& facing) {
  if (position.Magnitude() <= kCentreTolerance) return nullptr;
  if (facing.Dot(ball_position_.Unit()) <= kMinFacing) return nullptr;
  // A blocker facing straight up the pitch (+z) gets atan2(1, 0) - pi/2 = 0, no turn; one facing
  // +x gets -pi/2.
  const VyrVector3 rotation(0.0f, std::atan2(facing.z, facing.x) - kHalfPi, 0.0f);
  return PopulatorUtils::CreateAtPosition(kBlockerType, kBlockerModel, world_, position, rotation,
                                          kObjectScale);
}
