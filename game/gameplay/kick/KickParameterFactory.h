// KickParameterFactory: the source of one player's kicks. Each frame the world ticks its current
// factory and asks whether the kick has been taken; it then has the factory launch the ball and,
// during the flight, asks it for the aftertouch that bends the ball. The player at the device is
// served by KickParameterFactoryLocal; the head-to-head and send-a-shot modes bring their own.
//
// Threads: main thread only.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"
#include "game/gameplay/flight/AfterTouch.h"
#include "game/gameplay/flight/Simulation.h"

class Ball;
class CameraSystem;
class FilteredCamera;
class GestureDisplay;

class KickParameterFactory {
 public:
  virtual ~KickParameterFactory() = default;

  // Advances the factory one frame.
  virtual void Tick(float dt) = 0;
  // Whether the factory asks the world to drop the ball.
  virtual bool DropTriggered() const = 0;
  // Whether the current kick has been taken.
  virtual bool Kicked() = 0;
  // Accepts or ignores input.
  virtual void SetEnabled(bool enabled) = 0;
  // Prepares for a new kick.
  virtual void ResetKick() = 0;
  // The curve to apply now; the arguments are the kick time and the frame time.
  virtual AfterTouch GetAfterTouch(float kick_time, float dt) = 0;
  // Launches the ball with `wind` and returns the parameters used.
  virtual Simulation::KickBallParameters KickBall(Simulation& simulation, Ball& ball,
                                                  const VyrVector3& wind) = 0;
  // Applies a curve to the ball in flight; the base does nothing.
  virtual void CurveBall(Simulation& simulation, Ball& ball, const VyrVector3& wind, const VyrVector3& curve,
                         const VyrVector3& velocity_change, float horizon);
  // Draws the factory's input feedback.
  virtual void Draw(GestureDisplay& display) = 0;
  // The kick direction in screen axes.
  virtual VyrVector3 GetScreenKickDirection() = 0;
  // The kick has ended; the base does nothing.
  virtual void KickFinished(Ball& ball);
  // Gives the factory the world's camera (not owned) and its main filtered camera.
  virtual void SetCameraSystem(CameraSystem* camera, FilteredCamera& filtered_camera) = 0;
};
