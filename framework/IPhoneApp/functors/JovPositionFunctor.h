// JovPositionFunctor: moves an interface object from its position at the start to a target, easing
// out along a quarter sine (fast start, gentle arrival). Runs once.
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"
#include "framework/IPhoneApp/functors/JovBaseFunctor.h"

class JovPositionFunctor : public JovBaseFunctor {
 public:
  JovPositionFunctor(const VyrVector3& target, float duration, float delay)
      : JovBaseFunctor(duration, delay, kOnce), target_(target) {}

 protected:
  void DoInit(JovObject* owner) override;
  void SetFunction(float t, JovObject* owner) override;

 private:
  VyrVector3 start_;
  VyrVector3 target_;
};
