// JovScaleFunctor: scales an interface object linearly from its scale at the start to a target
// (buttons use it for their press feedback).
#pragma once

#include "engine/VyrCore/math/VyrVector3.h"
#include "framework/IPhoneApp/functors/JovBaseFunctor.h"

class JovScaleFunctor : public JovBaseFunctor {
 public:
  JovScaleFunctor(const VyrVector3& target, float duration, float delay, int mode)
      : JovBaseFunctor(duration, delay, mode), target_(target) {}

 protected:
  void DoInit(JovObject* owner) override;
  void SetFunction(float t, JovObject* owner) override;

 private:
  VyrVector3 start_;
  VyrVector3 target_;
};
