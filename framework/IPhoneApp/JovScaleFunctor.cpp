// JovScaleFunctor: start + (target − start)·t per component.
#include "IPhoneApp/JovScaleFunctor.h"

#include "IPhoneApp/JovObject.h"

void JovScaleFunctor::DoInit(JovObject* owner) { start_ = owner->GetScale(); }

void JovScaleFunctor::SetFunction(float t, JovObject* owner) {
  owner->SetScale(start_ + (target_ - start_) * t);
}
