// LevelGenerator: builds a level procedurally where no authored one is used. A difficulty budget is
// spent first on the ball's angle and distance from goal, then on blockers placed between ball and
// goal without overlapping (one line of them, then single ones), keeping a lane near the goal free
// for the bending ball; a glory-camera locator goes on that lane. Every step that places nothing
// still costs 1, so the budget always runs out.
//
// Axes: metres, y up, the goal line at z = 0, the pitch toward +z; angles of ball positions are
// measured from +z (x = d sin a, z = d cos a). Draws come from the process-wide rand() sequence, so
// one seed gives one level.
//
// The world is not owned; it is remembered only during Generate. Threads: main thread only.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"
#include "game/gameplay/events/BlockingInfo.h"

class GameObject;
class GameWorld;

class LevelGenerator {
 public:
  // The narrowest wedge, in radians, in which obstacles may stand (10°).
  static constexpr float kMinObstacleFieldWidth = 0.1745329f;
  static constexpr float kGoalMouthWidth = 7.515f;
  static constexpr float kBallSpotLimit = 33.75f;
  static constexpr float kObstacleRadius = 0.35f;
  static constexpr float kCircleStep = 2.05f * kObstacleRadius;
  static constexpr float kMinGoalDistance = 12.0f;
  static constexpr float kGoalDistanceRange = 25.0f;
  // Obstacles stand at least this far from the ball.
  static constexpr float kBallClearance = 6.0f;
  // The goal mouth kept free of obstacles, and the free lane of the bending ball.
  static constexpr float kGoalMouthRadius = 3.0f;
  static constexpr float kBendLaneRadius = 0.4f;
  static constexpr float kBendLaneLength = 12.0f;
  static constexpr const char* kBlockerModel = "zub_blocker.pod";
  static constexpr float kObjectScale = 0.01f;
  static constexpr float kGloryFieldOfView = 60.0f;
  static constexpr float kGloryTriggerZone = 5.2575f;
  static constexpr float kGloryLocatorDistance = 10.0f;
  static constexpr float kGloryLocatorHeight = 2.5f;
  // Level object types.
  static constexpr int kBlockerType = 1;
  static constexpr int kBallPositionType = 2;
  static constexpr int kGloryBoundsType = 3;

  // Obstacles on, maximum angle 81°, maximum distance 50 m.
  LevelGenerator();

  void SetDifficulty(float difficulty);
  void SetMaxBallGoalDistance(float metres);
  // The widest angle, in radians either side of straight on, of the ball spot.
  void SetMaxAngle(float radians) { max_angle_ = radians; }
  void SetAddObstacles(bool add) { add_obstacles_ = add; }
  // Builds the level into `world` (whose level objects the caller has cleared).
  void Generate(GameWorld& world);

  // min(remaining, limit) × a draw in [0, 1), taken from the remaining budget.
  float SliceDifficulty(float limit);
  float GetGoalDistance();
  float GetBallPosAngle();
  // The ball spot and its object, and the blocking map around it.
  VyrVector3 AddBallPos();
  void SetKickBlockingInfo(const VyrVector3& ball, float angle, float distance);
  // The wedge seen from `ball` toward the goal mouth around `angle`: [low, high].
  static void GetGoalFrustum(const VyrVector3& ball, float angle, float& low, float& high);
  // The turn, toward the middle, of the lane from which a ball kicked from `angle` bends in.
  static float GetBendAngle(float angle, float distance);
  void SetGoalBlockingInfo(float angle, float distance);
  void AddGloryCameraLocator(float angle);
  // A sideways line of blockers; its cost.
  float RandomLine(float budget);
  // One blocker; its cost.
  float RandomScatter(float budget);
  // A blocker at `position` turned toward `facing`; null when it would stand at the goal centre or
  // does not face the ball's side.
  GameObject* MakeObstacle(const VyrVector3& position, const VyrVector3& facing);

  float GetDifficulty() const { return difficulty_; }
  float GetRemaining() const { return remaining_; }
  float GetMaxDistanceShare() const { return max_distance_share_; }
  const VyrVector3& GetBallPosition() const { return ball_position_; }
  const BlockingInfo& GetBlockingInfo() const { return blocking_; }

 private:
  float difficulty_ = 0.0f;
  float remaining_ = 0.0f;
  bool add_obstacles_ = true;
  GameWorld* world_ = nullptr;
  BlockingInfo blocking_;
  VyrVector3 ball_position_;
  float max_angle_ = 1.4137167f;
  float max_distance_share_ = 1.52f;
};
