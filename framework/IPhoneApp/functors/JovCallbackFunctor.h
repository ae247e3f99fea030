// JovCallbackFunctor: calls member functions of a target (a screen) after a delay: the start member
// on the first active tick, the end member once the parameter reaches 1. Either may be null; the
// functor finishes either way (in run-once mode). The target must outlive the functor.
#pragma once

#include "framework/IPhoneApp/functors/JovBaseFunctor.h"

template <typename Target>
class JovCallbackFunctor : public JovBaseFunctor {
 public:
  using Member = void (Target::*)();

  JovCallbackFunctor(Target* target, Member start, Member end, float delay, int mode)
      : JovBaseFunctor(0.0f, delay, mode), target_(target), start_(start), end_(end) {}

 protected:
  void DoInit(JovObject* /*owner*/) override {
    if (start_ != nullptr) (target_->*start_)();
  }
  void SetFunction(float t, JovObject* /*owner*/) override {
    if (end_ != nullptr && t >= 1.0f) (target_->*end_)();
  }

 private:
  Target* target_;
  Member start_;
  Member end_;
};
