// JovBaseFunctor: a timed change applied to an interface object once per frame (moves, fades,
// scales, shows, enables, callbacks). After an optional delay the parameter t runs from 0 to 1 over
// the duration, once (then the functor finishes), looping, or back and forth; a subclass captures
// its start state in DoInit and applies t in SetFunction. The object that holds it ticks it and
// deletes it once it reports finished.
//
// Threads: main thread only.
#pragma once

class JovObject;

class JovBaseFunctor {
 public:
  enum Mode : int { kOnce = 0, kLoop = 1, kPingPong = 2 };

  // `duration` ≤ 0 makes t jump to 1 on the first active tick. Modes other than loop and ping-pong
  // run once.
  JovBaseFunctor(float duration, float delay, int mode) : delay_(delay), duration_(duration), mode_(mode) {}
  virtual ~JovBaseFunctor() = default;

  // Advances by `dt` seconds on `owner`: counts the delay down, then (re)captures the start state
  // while no time has elapsed and applies the shaped parameter. True when a run-once functor has
  // reached t = 1; loop and ping-pong never finish.
  bool Tick(float dt, JovObject* owner);

 protected:
  // Captures the start state from `owner`; called on each tick while no animation time has passed.
  virtual void DoInit(JovObject* /*owner*/) {}
  // Applies the state for parameter `t` (0..1) to `owner`.
  virtual void SetFunction(float /*t*/, JovObject* /*owner*/) {}

 private:
  float delay_;
  float duration_;
  float elapsed_ = 0.0f;
  int mode_;
};
