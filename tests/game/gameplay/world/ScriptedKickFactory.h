// ScriptedKickFactory: a kick factory for the world's suites that kicks when told, with the launch
// velocity the test gives, from the ball's place; no aftertouch. Calls are counted.
#pragma once

#include "game/gameplay/kick/KickParameterFactory.h"
#include "game/gameplay/world/Ball.h"

class ScriptedKickFactory : public KickParameterFactory {
 public:
  void Tick(float) override {}
  bool DropTriggered() const override { return false; }
  bool Kicked() override { return kicked; }
  void SetEnabled(bool) override {}
  void ResetKick() override {
    kicked = false;
    ++resets;
  }
  AfterTouch GetAfterTouch(float, float) override { return {}; }
  Simulation::KickBallParameters KickBall(Simulation& simulation, Ball& ball,
                                          const VyrVector3& wind) override {
    Simulation::KickBallParameters parameters;
    parameters.velocity = velocity;
    parameters.spin = spin;
    parameters.position = ball.GetPosition();
    parameters.wind = wind;
    simulation.KickBall(parameters, ball.GetBuffer());
    last_wind = wind;
    ++launches;
    return parameters;
  }
  void Draw(GestureDisplay&) override {}
  VyrVector3 GetScreenKickDirection() override { return screen_direction; }
  void SetCameraSystem(CameraSystem*, FilteredCamera&) override {}

  bool kicked = false;
  VyrVector3 velocity{0.0f, 5.0f, -20.0f};
  // A flight without spin counts as at rest.
  VyrVector3 spin{30.0f, 0.0f, 0.0f};
  VyrVector3 screen_direction{0.0f, 1.0f, 0.0f};
  VyrVector3 last_wind;
  int resets = 0;
  int launches = 0;
};
