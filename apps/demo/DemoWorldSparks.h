// DemoWorldSparks: the world demonstration's particle effect: bursts of sparks that fly out, fall
// and shrink as their life runs out.
#pragma once

#include "framework/GameCore3D/particles/ParticleSystem.h"

class DemoWorldSparks : public ParticleSystem {
 public:
  static constexpr int kCapacity = 256;

  explicit DemoWorldSparks(const char* texture_name) : ParticleSystem(kCapacity, texture_name) {}

  // `count` sparks from `origin` in a ring, in `colour` (RGBA bytes as an int).
  void Burst(const VyrVector3& origin, int count, int colour);
  float TickParticle(Particle* particle) override;
};
