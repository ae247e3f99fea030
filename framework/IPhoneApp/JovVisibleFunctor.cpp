// JovVisibleFunctor: one visibility change.
#include "IPhoneApp/JovVisibleFunctor.h"

#include "IPhoneApp/JovObject.h"

void JovVisibleFunctor::SetFunction(float /*t*/, JovObject* owner) { owner->SetVisible(visible_, recursive_); }
