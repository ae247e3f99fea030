// JovEnableFunctor: passes the switch to the object's behaviours.
#include "framework/IPhoneApp/functors/JovEnableFunctor.h"

#include "framework/IPhoneApp/ui/JovObject.h"

void JovEnableFunctor::SetFunction(float /*t*/, JovObject* owner) {
  if (enable_) {
    owner->Enable();
  } else {
    owner->Disable();
  }
}
