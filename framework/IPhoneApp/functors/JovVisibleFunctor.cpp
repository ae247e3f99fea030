// JovVisibleFunctor: one visibility change.
#include "framework/IPhoneApp/functors/JovVisibleFunctor.h"

#include "framework/IPhoneApp/ui/JovObject.h"

void JovVisibleFunctor::SetFunction(float /*t*/, JovObject* owner) { owner->SetVisible(visible_, recursive_); }
