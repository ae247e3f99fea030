// HudAnimation: one functor per call.
#include "game/frontend/hud/HudAnimation.h"

#include "engine/VyrCore/strings/VyrString.h"
#include "framework/IPhoneApp/functors/JovColourFunctor.h"
#include "framework/IPhoneApp/functors/JovScaleFunctor.h"
#include "framework/IPhoneApp/functors/JovVisibleFunctor.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "framework/IPhoneApp/ui/JovObject.h"

namespace HudAnimation {
namespace {

// Wraps widget changes as single functors built from plain numbers; scales affect x and y and
// leave z at 1.
VyrVector3 Uniform(float scale) { return VyrVector3(scale, scale, 1.0f); }

}  // namespace

void ColourTo(JovObject* object, const VyrColour& colour, float duration, float delay, bool recursive,
              int mode) {
  // Nothing already on the object is removed, so calls stack and can be chained by their delays. A
  // caller that wants a fresh start must call RemoveAllFunctors first.
  object->AddFunctor(new JovColourFunctor(colour, duration, delay, mode, recursive));
}

void ScaleTo(JovObject* object, float scale, float duration, float delay) {
  object->AddFunctor(new JovScaleFunctor(Uniform(scale), duration, delay, JovBaseFunctor::kOnce));
}

void VisibleAfter(JovObject* object, bool visible, float delay, bool recursive) {
  object->AddFunctor(new JovVisibleFunctor(visible, delay, recursive));
}

// Immediate, and leaves functors already on the object in place.
void SetScale(JovObject* object, float scale) { object->SetScale(Uniform(scale)); }

void SetNumber(JovLabel* label, int number) {
  if (label == nullptr) return;
  label->SetText(VyrString(0, "%d", number));
  // Must follow SetText, because the size is taken from the new text.
  label->SetDimensionsFromText();
}

}  // namespace HudAnimation
