// JovPositionFunctor: start + (target − start)·sin(t·π/2).
#include "framework/IPhoneApp/functors/JovPositionFunctor.h"

#include <cmath>

#include "framework/IPhoneApp/ui/JovObject.h"

void JovPositionFunctor::DoInit(JovObject* owner) { start_ = owner->GetPosition(); }

void JovPositionFunctor::SetFunction(float t, JovObject* owner) {
  // 0.63661975 is 2/π: the quarter sine from 0 to 1.
  const float eased = std::sin(t / 0.63661975f);
  owner->SetPosition(start_ + (target_ - start_) * eased);
}
