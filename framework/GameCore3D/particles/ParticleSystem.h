// ParticleSystem: a fixed pool of textured quads that face the camera, move, age and die. The game
// derives one class per effect and says in TickParticle how a particle changes each frame and how
// large it is drawn. Live particles are slots 0 to count - 1; a particle whose life runs out is
// replaced by the last live one, which is drawn and aged in the same pass.
//
// Ownership: the system holds one reference on its texture (none when the texture is missing, and
// then particles draw untextured). Threads: main thread with the GL ES 1.1 context current.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/VyrCore/math/VyrMatrix.h"
#include "engine/VyrCore/math/VyrVector3.h"

class VyrTextureResource;

class ParticleSystem {
 public:
  struct Particle {
    VyrVector3 position;
    uint32_t colour = 0;  // RGBA bytes in memory order (0xAABBGGRR as a little-endian integer)
    float orientation[3] = {};  // [2]: rotation about the view axis in degrees
    VyrVector3 velocity;
    float further[3] = {};
    int32_t size_parameter = 0;  // for the subclass
    float life = 0.0f;           // seconds left; dead at 0 or below
  };

  // A pool of `capacity` particles drawn with the texture of that name from the global resource set.
  ParticleSystem(int capacity, const char* texture_name);
  virtual ~ParticleSystem();
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  // Updates the particle for this frame and returns its drawing scale.
  virtual float TickParticle(Particle* particle) = 0;

  // Fills a free slot; false when the pool is full.
  bool AddParticle(const VyrVector3& position, const VyrVector3& velocity, int size_parameter, int colour, float life);
  // The first live slot whose life has run out, else a new slot while there is room, else null.
  Particle* allocateParticle();
  // Ticks and draws every live particle, each as a unit quad scaled by TickParticle's answer,
  // turned by its rotation and then by `billboard`; unless `paused`, moves and ages them by dt.
  void TickAndDraw(bool paused, const VyrMatrix& billboard, float dt);

  int GetCount() const { return count_; }
  int GetCapacity() const { return capacity_; }
  Particle& GetParticle(int index) { return particles_[static_cast<std::size_t>(index)]; }

 private:
  void DrawParticle(const Particle& particle, float scale, const VyrMatrix& billboard) const;

  VyrTextureResource* texture_ = nullptr;
  int capacity_;
  int count_ = 0;
  std::unique_ptr<Particle[]> particles_;
};
