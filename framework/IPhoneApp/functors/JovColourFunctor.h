// JovColourFunctor: blends an interface object's colour (alpha included) linearly from its colour at
// the start to a target, on the object alone or its whole subtree.
#pragma once

#include "engine/VyrCore/math/VyrColour.h"
#include "framework/IPhoneApp/functors/JovBaseFunctor.h"

class JovColourFunctor : public JovBaseFunctor {
 public:
  JovColourFunctor(const VyrColour& target, float duration, float delay, int mode, bool recursive)
      : JovBaseFunctor(duration, delay, mode), target_(target), recursive_(recursive) {}

 protected:
  void DoInit(JovObject* owner) override;
  void SetFunction(float t, JovObject* owner) override;

 private:
  VyrColour start_;
  VyrColour target_;
  bool recursive_;
};
