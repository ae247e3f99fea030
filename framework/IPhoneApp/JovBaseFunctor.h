// JovBaseFunctor: a timed change applied to an interface object once per frame (moves, fades,
// scales, callbacks). The object that holds it ticks it and deletes it once it reports finished.
#pragma once

class JovObject;

class JovBaseFunctor {
 public:
  virtual ~JovBaseFunctor() = default;

  // Advances by `dt` seconds on `owner`; true when finished.
  virtual bool Tick(float dt, JovObject* owner) = 0;
};
