// JovScaleFunctor: start + (target − start)·t per component.
#include "framework/IPhoneApp/functors/JovScaleFunctor.h"

#include "framework/IPhoneApp/ui/JovObject.h"

// Each step starts from the captured scale, so steps never compound: from 1 to 2, t 0.25 gives
// 1.25.
void JovScaleFunctor::DoInit(JovObject* owner) { start_ = owner->GetScale(); }

void JovScaleFunctor::SetFunction(float t, JovObject* owner) {
  owner->SetScale(start_ + (target_ - start_) * t);
}
