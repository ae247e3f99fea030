// ParticleSystem: the pool, and drawing it with fixed-function GL ES 1.1 client arrays.
#include "framework/GameCore3D/particles/ParticleSystem.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrGfx/VyrTextureResource.h"

namespace {

// Corners in triangle-strip order: bottom left, top left, bottom right, top right. The quad is
// centred on the origin, so scaling and turning leave its middle on the particle's position.
constexpr GLfloat kQuadPositions[] = {-0.5f, -0.5f, 0.0f, -0.5f, 0.5f, 0.0f, 0.5f, -0.5f, 0.0f, 0.5f, 0.5f, 0.0f};
constexpr GLfloat kQuadTextureCoordinates[] = {0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f};
constexpr uint32_t kWhite = 0xFFFFFFFFu;

}  // namespace

// A negative capacity becomes 0, which makes every AddParticle return false. The array's size uses
// capacity_, so that member must stay declared before particles_.
ParticleSystem::ParticleSystem(int capacity, const char* texture_name)
    : capacity_(std::max(capacity, 0)), particles_(std::make_unique<Particle[]>(static_cast<std::size_t>(capacity_))) {
  texture_ = VyrCast<VyrTextureResource>(VyrGlobalResourceSet::FetchResource(texture_name));
  if (texture_ != nullptr) texture_->AddRef(false);
}

ParticleSystem::~ParticleSystem() {
  if (texture_ != nullptr) texture_->RemoveRef();
}

ParticleSystem::Particle* ParticleSystem::allocateParticle() {
  for (int i = 0; i < count_; ++i) {
    if (particles_[static_cast<std::size_t>(i)].life <= 0.0f) return &particles_[static_cast<std::size_t>(i)];
  }
  // The slot may still hold values of an earlier particle; AddParticle resets it before filling it
  // in.
  if (count_ < capacity_) return &particles_[static_cast<std::size_t>(count_++)];
  return nullptr;
}

bool ParticleSystem::AddParticle(const VyrVector3& position, const VyrVector3& velocity, int size_parameter,
                                 int colour, float life) {
  Particle* particle = allocateParticle();
  if (particle == nullptr) return false;
  *particle = Particle{};
  particle->position = position;
  particle->velocity = velocity;
  particle->size_parameter = size_parameter;
  particle->colour = static_cast<uint32_t>(colour);
  particle->life = life;
  return true;
}

void ParticleSystem::DrawParticle(const Particle& particle, float scale, const VyrMatrix& billboard) const {
  glPushMatrix();
  // Each call multiplies onto the right of the current matrix, so a corner passes through
  // billboard first, then rotation, scale and translation. With the translation applied last, the
  // scale does not affect the position.
  glTranslatef(particle.position.x, particle.position.y, particle.position.z);
  glScalef(scale, scale, scale);
  if (particle.orientation[2] != 0.0f) glRotatef(particle.orientation[2], 0.0f, 0.0f, 1.0f);
  glMultMatrixf(billboard.m);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glPopMatrix();
}

void ParticleSystem::TickAndDraw(bool paused, const VyrMatrix& billboard, float dt) {
  if (count_ == 0) return;
  if (texture_ != nullptr) {
    texture_->Bind();
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  glDisable(GL_CULL_FACE);
  uint32_t colours[4] = {kWhite, kWhite, kWhite, kWhite};
  uint32_t current = kWhite;
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, kQuadPositions);
  glTexCoordPointer(2, GL_FLOAT, 0, kQuadTextureCoordinates);
  // GL keeps the address and reads the array at each draw, so refilling colours below recolours
  // the next quad without another pointer call.
  glColorPointer(4, GL_UNSIGNED_BYTE, 0, colours);

  for (int i = 0; i < count_;) {
    Particle& particle = particles_[static_cast<std::size_t>(i)];
    if (particle.life > 0.0f) {
      const float scale = TickParticle(&particle);
      // Compared after TickParticle, which may have changed the colour.
      if (particle.colour != current) {
        current = particle.colour;
        std::fill_n(colours, 4, current);
      }
      DrawParticle(particle, scale, billboard);
    }
    if (!paused) {
      particle.position = particle.position + particle.velocity * dt;
      particle.life -= dt;
      if (particle.life <= 0.0f) {
        // The last live particle takes this slot and is drawn and aged in this pass.
        particle = particles_[static_cast<std::size_t>(count_ - 1)];
        // With 3 live particles and slot 0 expired, slot 2 has moved to slot 0 and count becomes
        // 2; i stays at 0 so the moved one is handled next. If the last slot itself expires, the
        // loop ends.
        --count_;
        continue;
      }
    }
    ++i;
  }
  // The colour pointer refers to a local array that is gone after this return, so later draws must
  // not read it.
  glDisableClientState(GL_COLOR_ARRAY);
}
