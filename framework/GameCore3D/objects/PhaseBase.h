// PhaseBase: one screen of the game (a menu or a mode of play). The view controller owns exactly
// one phase at a time, ticks it once per frame and draws it; a phase asks for its successor by
// returning a non-zero number from Tick. Every phase carries a 3D camera.
#pragma once

#include "framework/GameCore3D/camera/CameraSystem.h"

class PhaseBase {
 public:
  PhaseBase() = default;
  virtual ~PhaseBase() = default;
  PhaseBase(const PhaseBase&) = delete;
  PhaseBase& operator=(const PhaseBase&) = delete;

  // Advances the phase by dt seconds; returns the number of the next phase, 0 to stay.
  virtual int Tick(float dt) = 0;
  // Draws the phase into a view of the given size in points.
  virtual void Draw(float width, float height) = 0;
  virtual void ApplicationDidBecomeActive() {}
  virtual void ApplicationWillResignActive() {}

  CameraSystem& GetCamera() { return camera_; }

 protected:
  CameraSystem camera_;
};
