// JovRecursiveAlphaFunctor: the subtree's alpha, hiding at the end of a fade-out, the ignored objects.
#include "framework/IPhoneApp/functors/JovRecursiveAlphaFunctor.h"

#include "framework/IPhoneApp/ui/JovObject.h"

void JovRecursiveAlphaFunctor::DoInit(JovObject* owner) {
  start_alpha_ = owner->GetColour().a;
  owner->SetVisible(true, true);
}

void JovRecursiveAlphaFunctor::SetFunction(float t, JovObject* owner) {
  if (!reached_) reached_ = t >= kReachedAt;
  owner->SetAlpha(start_alpha_ + (target_alpha_ - start_alpha_) * t, true);
  if (reached_ && target_alpha_ < kTransparent) owner->SetVisible(false, true);
  for (const IgnoredUIObject& entry : ignored_) {
    entry.object->SetAlpha(entry.alpha, true);
    entry.object->SetVisible(true, true);
  }
}
