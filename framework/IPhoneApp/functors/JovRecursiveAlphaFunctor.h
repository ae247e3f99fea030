// JovRecursiveAlphaFunctor: fades a whole subtree's alpha linearly to a target. The subtree is made
// visible when the fade starts; a fade to (nearly) 0 hides it once t reaches 0.95. Ignored objects
// of the subtree keep a fixed alpha and stay visible: they are restored after every step.
#pragma once

#include "engine/VyrCore/containers/VyrContainers.h"
#include "framework/IPhoneApp/functors/JovBaseFunctor.h"

class JovRecursiveAlphaFunctor : public JovBaseFunctor {
 public:
  // An object of the subtree that keeps `alpha` (not owned).
  struct IgnoredUIObject {
    JovObject* object;
    float alpha;
  };

  JovRecursiveAlphaFunctor(float target_alpha, float duration, float delay, int mode)
      : JovBaseFunctor(duration, delay, mode), target_alpha_(target_alpha) {}

  // `object` (which must outlive the functor) keeps `alpha` and stays visible through the fade.
  void AddIgnoredObject(JovObject* object, float alpha) { ignored_.push_back({object, alpha}); }

 protected:
  void DoInit(JovObject* owner) override;
  void SetFunction(float t, JovObject* owner) override;

 private:
  // Below this the target counts as transparent and the subtree is hidden at the end.
  static constexpr float kTransparent = 0.0005f;
  static constexpr float kReachedAt = 0.95f;

  float start_alpha_ = 0.0f;
  float target_alpha_;
  bool reached_ = false;
  VyrVector<IgnoredUIObject> ignored_{-1};
};
