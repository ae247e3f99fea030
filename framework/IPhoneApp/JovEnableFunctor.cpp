// JovEnableFunctor: passes the switch to the object's behaviours.
#include "IPhoneApp/JovEnableFunctor.h"

#include "IPhoneApp/JovObject.h"

void JovEnableFunctor::SetFunction(float /*t*/, JovObject* owner) {
  if (enable_) {
    owner->Enable();
  } else {
    owner->Disable();
  }
}
