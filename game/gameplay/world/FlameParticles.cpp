// FlameParticles: the per-particle rule.
#include "game/gameplay/world/FlameParticles.h"

// Changes the velocity by fixed amounts per call, so the motion depends on the tick rate.
float FlameParticles::TickParticle(Particle* particle) {
  particle->velocity.y += 0.02f;
  particle->velocity.x *= 0.95f;
  particle->velocity.z *= 0.95f;
  return particle->life * 0.5f;
}
