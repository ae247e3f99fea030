// VyrDefaultInstancer<Owner, T>: the instancer of a plain object kind T of the family Owner (the
// object factory's VyrObject): it builds a default-constructed T whatever it is given. It reports
// an empty parameter specification and an empty instanced type.
//
// Threads: no state; main thread only, like the factories.
#pragma once

#include "engine/VyrCentral/objects/VyrInstancer.h"
#include "engine/VyrCore/strings/VyrString.h"

template <typename Owner, typename T>
class VyrDefaultInstancer : public VyrInstancer<Owner> {
 public:
  explicit VyrDefaultInstancer(int heap = -1) : VyrInstancer<Owner>(heap) {}

  // A new T (the caller owns it); the heap, parent and parameters are not used.
  Owner* Instantiate(int /*heap*/, Owner* /*parent*/, const VyrString& /*parameters*/) override {
    return new T();
  }
  Owner* CreateDefaultInstance(int heap) override { return this->Instantiate(heap, nullptr, VyrString()); }
};
