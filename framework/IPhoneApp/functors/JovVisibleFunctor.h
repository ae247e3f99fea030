// JovVisibleFunctor: shows or hides an interface object (and, when asked, its subtree) once its delay
// has passed.
#pragma once

#include "framework/IPhoneApp/functors/JovBaseFunctor.h"

class JovVisibleFunctor : public JovBaseFunctor {
 public:
  // SetVisible(visible, recursive) on the object after `delay` seconds; then finished.
  JovVisibleFunctor(bool visible, float delay, bool recursive)
      : JovBaseFunctor(0.0f, delay, kOnce), visible_(visible), recursive_(recursive) {}

 protected:
  void SetFunction(float t, JovObject* owner) override;

 private:
  bool visible_;
  bool recursive_;
};
