// ScriptedLocalFactory: the device's kick factory with its gesture replaced by a script: Kicked
// reports `kicked`, KickBall launches `launch` into the ball's buffer, and GetAfterTouch hands back
// `after_touch` while `touching` holds (unset otherwise), as a finger still on the screen would.
#pragma once

#include "game/gameplay/kick/KickParameterFactoryLocal.h"
#include "game/gameplay/world/Ball.h"

class ScriptedLocalFactory : public KickParameterFactoryLocal {
 public:
  // A high lob with backspin: still in the air when node 144 is written.
  static Simulation::KickBallParameters HighLob() {
    Simulation::KickBallParameters launch;
    launch.position = {1.0f, 0.11f, 20.0f};
    launch.velocity = {0.5f, 60.0f, -2.0f};
    launch.spin = {30.0f, 0.0f, 0.0f};
    return launch;
  }
  // A driven kick toward the goal.
  static Simulation::KickBallParameters Drive() {
    Simulation::KickBallParameters launch;
    launch.position = {0.0f, 0.11f, 18.0f};
    launch.velocity = {-1.0f, 4.5f, -24.0f};
    launch.spin = {30.0f, 0.0f, 0.0f};
    return launch;
  }

  void Tick(float) override {}
  bool Kicked() override { return kicked; }
  AfterTouch GetAfterTouch(float, float) override { return touching ? after_touch : AfterTouch(); }
  Simulation::KickBallParameters KickBall(Simulation& simulation, Ball& ball,
                                          const VyrVector3& wind) override {
    Simulation::KickBallParameters parameters = launch;
    parameters.wind = wind;
    ball.kick_position = parameters.position;
    simulation.KickBall(parameters, ball.GetBuffer());
    ++launches;
    return parameters;
  }

  Simulation::KickBallParameters launch = Drive();
  AfterTouch after_touch;
  bool touching = false;
  bool kicked = false;
  int launches = 0;
};
