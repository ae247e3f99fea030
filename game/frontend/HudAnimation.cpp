// HudAnimation: one functor per call.
#include "frontend/HudAnimation.h"

#include "IPhoneApp/JovColourFunctor.h"
#include "IPhoneApp/JovLabel.h"
#include "IPhoneApp/JovObject.h"
#include "IPhoneApp/JovScaleFunctor.h"
#include "IPhoneApp/JovVisibleFunctor.h"
#include "VyrCore/VyrString.h"

namespace HudAnimation {
namespace {

// Changes HUD objects either over time or at once: ColourTo, ScaleTo and VisibleAfter allocate a
// functor and leave it with the object, while SetScale and SetNumber act directly. Scales keep z
// at 1, so 1.5 becomes (1.5, 1.5, 1). Only SetNumber accepts a null pointer.
VyrVector3 Uniform(float scale) { return VyrVector3(scale, scale, 1.0f); }

}  // namespace

void ColourTo(JovObject* object, const VyrColour& colour, float duration, float delay, bool recursive,
              int mode) {
  object->AddFunctor(new JovColourFunctor(colour, duration, delay, mode, recursive));
}

void ScaleTo(JovObject* object, float scale, float duration, float delay) {
  object->AddFunctor(new JovScaleFunctor(Uniform(scale), duration, delay, JovBaseFunctor::kOnce));
}

void VisibleAfter(JovObject* object, bool visible, float delay, bool recursive) {
  object->AddFunctor(new JovVisibleFunctor(visible, delay, recursive));
}

void SetScale(JovObject* object, float scale) { object->SetScale(Uniform(scale)); }

void SetNumber(JovLabel* label, int number) {
  if (label == nullptr) return;
  label->SetText(VyrString(0, "%d", number));
  // Must follow SetText: going from 9 to 10 adds a digit, and measuring first would use the old
  // text.
  label->SetDimensionsFromText();
}

}  // namespace HudAnimation
