// CallbackPhase: a screen for the kick suites that hands each frame's tick (and draw) to the test,
// so that code under test runs inside the real frame loop, after the input adapter has taken the
// frame's touches.
#pragma once

#include <functional>
#include <utility>

#include "framework/GameCore3D/objects/PhaseBase.h"

class CallbackPhase : public PhaseBase {
 public:
  using TickFunction = std::function<void(float dt)>;
  using DrawFunction = std::function<void()>;

  explicit CallbackPhase(TickFunction tick, DrawFunction draw = {})
      : tick_(std::move(tick)), draw_(std::move(draw)) {}

  int Tick(float dt) override {
    tick_(dt);
    return 0;
  }
  void Draw(float, float) override {
    if (draw_) draw_();
  }

 private:
  TickFunction tick_;
  DrawFunction draw_;
};
