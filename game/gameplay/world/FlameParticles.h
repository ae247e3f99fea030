// FlameParticles: the particles of the burning ball. Each tick a particle rises faster (+0.02 up),
// slows sideways (× 0.95) and is drawn at half its remaining life.
#pragma once

#include "framework/GameCore3D/particles/ParticleSystem.h"

class FlameParticles : public ParticleSystem {
 public:
  static constexpr int kCapacity = 50;

  explicit FlameParticles(const char* texture_name) : ParticleSystem(kCapacity, texture_name) {}
  float TickParticle(Particle* particle) override;
};
