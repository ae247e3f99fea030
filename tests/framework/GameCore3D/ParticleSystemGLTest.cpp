// ParticleSystem on a headless GL ES 1.1 context: a dying particle's slot taken by the last one in
// the same pass, a full pool, pausing, the texture reference, and the image of a burst.
#include "framework/GameCore3D/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "tests/framework/GameCore3D/ModelGLTestSupport.h"

namespace {

// Runs a particle system whose per-particle hook records its calls, and checks the pool after a
// pass and the pixels it leaves. The fixture creates the white texture first, since the systems
// look it up by name when constructed. Tests then add particles, begin a frame and call
// TickAndDraw, which runs the hook, moves and ages the particles, and removes the dead.
constexpr int kRed = static_cast<int>(0xFF0000FFu);    // bytes FF 00 00 FF
// Red is the lowest byte and alpha the highest, so in little-endian memory the bytes run red,
// green, blue, alpha.
constexpr int kGreen = static_cast<int>(0xFF00FF00u);  // bytes 00 FF 00 FF
constexpr int kBlue = static_cast<int>(0xFFFF0000u);   // bytes 00 00 FF FF

class RecordingParticles : public ParticleSystem {
 public:
  using ParticleSystem::ParticleSystem;
  // The size parameter serves as the particle's label in the recorded order; the returned value is
  // the edge length its quad is drawn with.
  float TickParticle(Particle* particle) override {
    ticked.push_back(particle->size_parameter);
    return scale;
  }
  std::vector<int> ticked;
  float scale = 0.4f;
};

class ParticleSystemGLTest : public model_test::ModelGLTest {
 protected:
  void SetUp() override {
    ModelGLTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // setup would go on without a working context.
    if (HasFatalFailure()) return;
    WriteTexture("spark.png", model_test::Texture(4, {255, 255, 255, 255}));
    texture_ = new VyrTextureResourceFile(-1, "spark", VyrFilePath((directory_ / "spark").c_str()), false, false, false);
  }
  VyrTextureResourceFile* texture_ = nullptr;
  const VyrMatrix billboard_;
};

// With a step of 0.1 the first particle drops from 0.05 to below zero after its hook has run. The
// last one, 3, moves into slot 0, and the pass visits that slot again before going on to 2. Moving
// on at once would skip 3 for this frame and leave its life at 1.0.
TEST_F(ParticleSystemGLTest, ADyingParticleIsReplacedByTheLastOneInTheSamePass) {
  RecordingParticles particles(8, "spark");
  const VyrVector3 still(0, 0, 0);
  const VyrVector3 up(0, 1, 0);
  particles.AddParticle(still, up, 1, kRed, 0.05f);
  particles.AddParticle(still, up, 2, kGreen, 1.0f);
  particles.AddParticle(still, up, 3, kBlue, 1.0f);

  BeginFrame();
  particles.TickAndDraw(false, billboard_, 0.1f);
  EXPECT_EQ(particles.ticked, (std::vector<int>{1, 3, 2}));
  ASSERT_EQ(particles.GetCount(), 2);
  EXPECT_EQ(particles.GetParticle(0).size_parameter, 3);
  EXPECT_FLOAT_EQ(particles.GetParticle(0).life, 0.9f);  // aged once
  EXPECT_FLOAT_EQ(particles.GetParticle(0).position.y, 0.1f);
  EXPECT_FLOAT_EQ(particles.GetParticle(1).life, 0.9f);

  particles.ticked.clear();
  // Both have 0.9 left, so a step of 1.0 kills 3, brings 2 into its slot and kills that as well.
  particles.TickAndDraw(false, billboard_, 1.0f);
  EXPECT_EQ(particles.ticked, (std::vector<int>{3, 2}));
  EXPECT_EQ(particles.GetCount(), 0);
  particles.TickAndDraw(false, billboard_, 1.0f);  // nothing left: nothing drawn
  EXPECT_EQ(particles.ticked.size(), 2u);
}

TEST_F(ParticleSystemGLTest, AFullPoolRefusesAndPausedParticlesNeitherMoveNorAge) {
  {
    RecordingParticles particles(2, "spark");
    EXPECT_EQ(texture_->GetReferenceCount(), 1);
    const VyrVector3 at(1, 2, 3);
    const VyrVector3 velocity(1, 0, 0);
    EXPECT_TRUE(particles.AddParticle(at, velocity, 1, kRed, 1.0f));
    EXPECT_TRUE(particles.AddParticle(at, velocity, 2, kRed, 1.0f));
    EXPECT_FALSE(particles.AddParticle(at, velocity, 3, kRed, 1.0f));
    EXPECT_EQ(particles.allocateParticle(), nullptr);

    BeginFrame();
    particles.TickAndDraw(true, billboard_, 0.5f);
    EXPECT_EQ(particles.ticked, (std::vector<int>{1, 2})) << "paused particles are still drawn";
    EXPECT_FLOAT_EQ(particles.GetParticle(0).life, 1.0f);
    EXPECT_FLOAT_EQ(particles.GetParticle(0).position.x, 1.0f);
  }
  // The system went out of scope above, and its destructor gave the texture reference back.
  EXPECT_EQ(texture_->GetReferenceCount(), 0);
  // An unknown texture name does not stop a system from taking and ticking particles.
  RecordingParticles untextured(1, "no such texture");
  EXPECT_TRUE(untextured.AddParticle(VyrVector3(), VyrVector3(), 0, kRed, 1.0f));
  untextured.TickAndDraw(false, billboard_, 0.1f);
  EXPECT_EQ(untextured.ticked.size(), 1u);
}

TEST_F(ParticleSystemGLTest, ABurstDrawsCameraFacingQuadsInTheirColours) {
  RecordingParticles particles(16, "spark");
  const VyrVector3 still(0, 0, 0);
  particles.AddParticle(VyrVector3(-0.5f, 0.8f, 0.0f), still, 0, kRed, 1.0f);
  particles.AddParticle(VyrVector3(0.5f, 0.8f, 0.0f), still, 0, kGreen, 1.0f);
  particles.AddParticle(VyrVector3(0.0f, -0.6f, 0.0f), still, 0, kBlue, 1.0f);
  // Turned 45 degrees: the quad's corners reach along the axes.
  particles.GetParticle(2).orientation[2] = 45.0f;

  BeginFrame();
  FlatView();
  // A step of 0 keeps the quads where they were added.
  particles.TickAndDraw(false, billboard_, 0.0f);
  const std::vector<uint8_t> pixels = Read();
  const auto colour_at = [&](float x, float y) {
    const uint8_t* p = Pixel(pixels, PixelX(x), PixelY(y));
    return std::vector<int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(colour_at(-0.5f, 0.8f), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(colour_at(0.5f, 0.8f), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(colour_at(0.0f, -0.6f), (std::vector<int>{0, 0, 255}));
  // An edge of 0.4 gives a half diagonal of about 0.283, so 0.26 up lies inside the turned quad
  // but outside an unturned one, which ends at 0.2.
  EXPECT_EQ(colour_at(0.0f, -0.6f + 0.26f), (std::vector<int>{0, 0, 255})) << "the turned corner";
  // An unturned quad would cover this point; the turned one ends where the two distances add up to
  // 0.283, and here they make 0.34.
  EXPECT_EQ(colour_at(0.17f, -0.6f + 0.17f), (std::vector<int>{26, 26, 26})) << "outside the turned quad";
  EXPECT_EQ(colour_at(0.0f, 0.8f), (std::vector<int>{26, 26, 26})) << "between the quads";

  plat::PngImage capture;
  capture.width = model_test::kWidth;
  capture.height = model_test::kHeight;
  // The rows are copied from the highest y down, because a PNG starts with its top row.
  for (int y = model_test::kHeight - 1; y >= 0; --y) {
    const uint8_t* row = Pixel(pixels, 0, y);
    capture.pixels.insert(capture.pixels.end(), row, row + model_test::kWidth * 4);
  }
  EXPECT_TRUE(capture.write(std::filesystem::path(TEST_BINARY_DIR) / "particle_burst.png"));
}

}  // namespace
