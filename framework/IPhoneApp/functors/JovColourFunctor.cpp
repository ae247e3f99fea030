// JovColourFunctor: start + (target − start)·t per component, through the object's SetColour.
#include "framework/IPhoneApp/functors/JovColourFunctor.h"

#include "framework/IPhoneApp/ui/JovObject.h"

// Takes the colour the object has when the blend starts as a fixed base, then writes base plus
// share; from 0.2 to 1, t 0.5 gives 0.6.
void JovColourFunctor::DoInit(JovObject* owner) { start_ = owner->GetColour(); }

void JovColourFunctor::SetFunction(float t, JovObject* owner) {
  const VyrColour colour(start_.r + (target_.r - start_.r) * t, start_.g + (target_.g - start_.g) * t,
                         start_.b + (target_.b - start_.b) * t, start_.a + (target_.a - start_.a) * t);
  owner->SetColour(colour, recursive_);
}
