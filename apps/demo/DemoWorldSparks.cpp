// DemoWorldSparks: a ring of sparks per burst; gravity per frame, size by remaining life.
#include "apps/demo/DemoWorldSparks.h"

#include <cmath>

namespace {

// Starts sparks in a ring with varied speeds and lives, then adjusts speed, turn and size each
// time a particle is ticked.
constexpr float kLife = 1.2f;
constexpr float kGravityPerFrame = 0.12f;

}  // namespace

void DemoWorldSparks::Burst(const VyrVector3& origin, int count, int colour) {
  for (int i = 0; i < count; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    // Outward speeds cycle through 2, 3 and 4, and lives run from 1.2 down to 0.8.
    const float speed = 2.0f + static_cast<float>(i % 3);
    const VyrVector3 velocity(std::cos(angle) * speed, 3.0f + static_cast<float>(i % 4), std::sin(angle) * speed);
    if (!AddParticle(origin, velocity, i, colour, kLife - 0.1f * static_cast<float>(i % 5))) return;
  }
}

float DemoWorldSparks::TickParticle(Particle* particle) {
  particle->velocity.y -= kGravityPerFrame;
  particle->orientation[2] += 6.0f;
  // The size is 0.38 at a life of 1.2 and nears 0.08 at the end.
  return 0.08f + 0.25f * particle->life;
}
