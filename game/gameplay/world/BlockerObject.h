// BlockerObject: a defender standing in the ball's path, placed from a level's object list (type 1)
// or by the level generator. It may slide sideways between two limits with a 0.2 s pause at each
// turn, pop up and lie down on a timer, and falls over for good when the ball strikes it. To the
// ball it is an upright rectangle (Kx8BallExtrapolatorHelper::CheckRectangleCollision).
//
// Attributes of its definition: "x_base_dimensions" (width, 0.7), "y_base_dimensions" (height
// before × 0.9, 2.0), "left_move_range" (left limit = minus it, 0), "right_move_range" (0),
// "move_speed" (1.5 m/s), "up_duration" and "down_duration" (the pop cycle, 0 each), "start_time"
// (the pop timer's start, 0) and "flags" (bit 0: start moving in direction -1).
//
// Pop states:
//   upright, cycling --UpdatePopupTimer--> tipping back (last 0.5 s up) --> lying (down part)
//   upright --SetUpright(false)--> knocked down (down duration endless; the fall plays once)
//   knocked down --SetUpright(true)--> upright, standing still (no cycle)
//
// The world is reached only through BlockerWorld, found on the owning phase. The blocker owns its
// shadow model; the figure is one mesh of its model ("Blocker_0n" or "Blocker_b_0n").
// Threads: main thread only.
#pragma once

#include <memory>

#include "framework/GameCore3D/objects/GameObject.h"
#include "game/gameplay/network/BlockerSyncData.h"

class BlockerWorld;
class Kx8BallExtrapolationNode;
class Kx8BallExtrapolator;

class BlockerObject : public GameObject {
 public:
  static constexpr float kBaseWidth = 0.7f;
  static constexpr float kBaseHeight = 2.0f;
  static constexpr float kTurnPause = 0.2f;
  static constexpr int kStartLeftFlag = 1;

  // The creator of the world's object-spec table.
  static std::unique_ptr<GameObject> CreateBlockerInstance(const GameObjectDef& definition);

  explicit BlockerObject(const GameObjectDef& definition);
  ~BlockerObject() override;

  // Moves, pops, and places the model and the shadow; nothing without a model.
  void Tick(float dt) override;
  // The figure is drawn with the transparent objects.
  void Draw() override {}
  // The figure mesh with alpha test, then the shadow.
  void DrawTransparency() override;

  // Limits in metres along the move direction, speed in m/s, direction +1 or -1. Resets the offset
  // and the pause and takes the current position and rotation as the base.
  void SetSidewaysMoveAttributes(float left, float right, float speed, int direction);
  VyrVector3 GetMoveDir() const { return move_direction_; }
  void UpdateSidewaysParam(float dt);
  void UpdatePopupTimer(float dt);
  // 1 stands; lower values tip the figure back toward lying flat (clamped to 0.01 .. 1).
  void SetPopPitch(float pitch);
  void SetUpright(bool upright);
  // Teams 2 and 5 wear the "b" kit.
  void SetTeamColour(int team);
  // Shows mesh `format` % (1 + RandInt(count - 1)) as the figure.
  void SetRandNodeVisible(const char* format, int count);

  // Tests the step from `node` to its next; on a hit knocks the blocker down and tells the world.
  // True when the flight must be integrated again (a hit without flames); `struck` is set on a hit.
  bool CollisionCheck(Kx8BallExtrapolator& extrapolator, Kx8BallExtrapolationNode* node, bool& struck);

  // True for a blocker that slides (speed and range above 0): only those travel with a kick.
  bool IsMoving() const { return move_speed_ > 0.0f && right_limit_ - left_limit_ > 0.0f; }
  // The record of this blocker as object `index` of the world's list, and its state taken back.
  BlockerSyncData GetSyncData(int index) const;
  void ApplySyncData(const BlockerSyncData& data);

  float GetWidth() const { return width_; }
  float GetHeight() const { return height_; }
  float GetLeftLimit() const { return left_limit_; }
  float GetRightLimit() const { return right_limit_; }
  float GetMoveSpeed() const { return move_speed_; }
  float GetSidewaysOffset() const { return sideways_offset_; }
  float GetDirection() const { return direction_; }
  float GetPauseTimer() const { return pause_timer_; }
  bool IsUpright() const { return upright_; }
  float GetUpDuration() const { return up_duration_; }
  float GetDownDuration() const { return down_duration_; }
  float GetPopTimer() const { return pop_timer_; }
  int GetFigureMesh() const { return figure_mesh_; }

 private:
  BlockerWorld* world_ = nullptr;
  float width_ = kBaseWidth;
  float height_ = kBaseHeight;
  float left_limit_ = 0.0f;
  float right_limit_ = 0.0f;
  float move_speed_ = 0.0f;
  float sideways_offset_ = 0.0f;
  float direction_ = 1.0f;
  float pause_timer_ = -1.0f;
  VyrVector3 move_direction_;
  VyrVector3 base_position_;
  VyrVector3 base_rotation_;
  bool upright_ = true;
  float up_duration_ = 0.0f;
  float down_duration_ = 0.0f;
  float pop_timer_ = 0.0f;
  std::unique_ptr<QexPowerVRModel> shadow_;
  int figure_mesh_ = -1;
};
