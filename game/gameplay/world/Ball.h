// Ball: the ball as the world plays it back: where it was kicked from, its place in a flight
// buffer and the time along it, its net state (the face holding it, the side of the goal line it is
// on, whether the net has caught it), the positions it was drawn at, and its models.
//
// Tick advances the time and places the ball between the two nodes around it (linear position,
// spherical orientation); nothing moves while the buffer's first node is not valid or either node
// is missing. The models are optional: tests and the simulation read the drawn position here.
//
// Ownership: the ball owns its models, not its buffer (the world's) nor the net face (the goal
// net's). Threads: main thread only.
#pragma once

#include <memory>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/math/VyrQuaternion.h"
#include "engine/VyrCore/math/VyrVector3.h"

class GoalNetFace;
class Kx8BallExtrapolationNode;
class QexPowerVRModel;

class Ball {
 public:
  static constexpr float kModelScale = 0.01f;
  static constexpr int kReservedPositions = 30;

  Ball();
  Ball(const Ball&) = delete;
  Ball& operator=(const Ball&) = delete;
  virtual ~Ball();

  // Creates the ball model `ball` and each further named model given (null: none), scaled by 0.01;
  // giving the shells resets the flame-shell frame. False when a named model does not exist.
  bool SetModel(const char* ball, const char* shadow = nullptr, const char* shells = nullptr);
  void SetBuffer(Kx8BallExtrapolationNode* node);
  Kx8BallExtrapolationNode* GetBuffer() const { return buffer_; }
  void Tick(float dt);

  const VyrVector3& GetPosition() const { return position_; }
  // Moves the drawn ball (and its model) without touching the flight.
  void SetPosition(const VyrVector3& position);
  const VyrVector<VyrVector3>& GetDrawnPositions() const { return drawn_positions_; }
  const VyrVector<float>& GetDrawnTimes() const { return drawn_times_; }
  QexPowerVRModel* GetModel() const { return model_.get(); }

  // Drawing (Ball_draw.cpp), GL ES 1.1 context current. The ball model, nothing when hidden.
  void Draw();
  // The model's second pass, then the shadow on the ground, shrinking as the ball rises (gone at 5 m).
  void DrawShadow();
  // The flame shells placed and turned like the ball; their frame runs at 30 a second up to 200.
  void DrawFlameShells(float dt);

  VyrVector3 kick_position;
  VyrVector3 last_event_position{0.0f, 0.0f, 100.0f};
  bool hidden = false;
  const GoalNetFace* net_face = nullptr;
  int goal_side = -1;  // -1 in front of the goal line, 1 inside the goal mouth
  bool in_net = false;
  float time = 0.0f;  // seconds along the buffer
  float flame_shell_frame = 0.0f;

 private:
  void Place();

  VyrVector<VyrVector3> drawn_positions_;
  VyrVector<float> drawn_times_;
  Kx8BallExtrapolationNode* buffer_ = nullptr;
  VyrVector3 position_;
  std::unique_ptr<QexPowerVRModel> model_;
  std::unique_ptr<QexPowerVRModel> shadow_;
  std::unique_ptr<QexPowerVRModel> shells_;
};
