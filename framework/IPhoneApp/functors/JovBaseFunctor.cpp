// JovBaseFunctor: the delay, the parameter's time base and its shaping by mode.
#include "framework/IPhoneApp/functors/JovBaseFunctor.h"

#include <algorithm>
#include <cmath>

bool JovBaseFunctor::Tick(float dt, JovObject* owner) {
  if (delay_ > 0.0f) {
    delay_ -= dt;
    if (delay_ > 0.0f) return false;
    // The whole of this frame's step counts as animation time; the delay's overshoot is dropped.
    elapsed_ = 0.0f;
  }
  if (elapsed_ == 0.0f) DoInit(owner);
  float t = duration_ <= 0.0f ? 1.0f : (elapsed_ + dt) / duration_;
  elapsed_ += dt;
  if (mode_ == kLoop) {
    t = std::fmod(t, 1.0f);
  } else if (mode_ == kPingPong) {
    const float u = std::fmod(t, 2.0f);
    t = u > 1.0f ? 2.0f - u : u;
  } else {
    t = std::clamp(t, 0.0f, 1.0f);
  }
  SetFunction(t, owner);
  return mode_ != kLoop && mode_ != kPingPong && t >= 1.0f;
}
