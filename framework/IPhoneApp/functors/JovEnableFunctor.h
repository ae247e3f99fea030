// JovEnableFunctor: enables or disables an interface object's behaviours once its delay has passed.
#pragma once

#include "framework/IPhoneApp/functors/JovBaseFunctor.h"

class JovEnableFunctor : public JovBaseFunctor {
 public:
  // Enable() (when `enable`) or Disable() on the object after `delay` seconds; then finished.
  JovEnableFunctor(bool enable, float delay) : JovBaseFunctor(0.0f, delay, kOnce), enable_(enable) {}

 protected:
  void SetFunction(float t, JovObject* owner) override;

 private:
  bool enable_;
};
