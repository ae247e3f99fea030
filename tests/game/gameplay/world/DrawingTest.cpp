// The world drawn headless at 320 by 480 and compared with golden captures: a frame in flight from
// the main camera, one from a glory shot, and a suspended frame (sky and field alone). After a
// deliberate change to the drawing or the art, regenerate and look at every changed image:
//   GOLDENS_UPDATE=1 build/test/game_world_tests --gtest_filter='Drawing*'
#include <GLES/gl.h>

#include <filesystem>
#include <string>

#include "engine/VyrCore/math/VyrMath.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "tests/game/context/GoldenImage.h"
#include "tests/game/gameplay/world/ScriptedKickFactory.h"
#include "tests/game/gameplay/world/WorldFixture.h"

namespace {

using golden_image::kHeight;
using golden_image::kWidth;

class DrawingTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    StopWorld();
    VyrMath::SeedRand(GameTestContext::kSeed);
    StartWorld();
    owner->factory_override = &factory;
  }
  void TearDown() override {
    IPhoneApplication::SetApplicationSuspended(false);
    WorldFixture::TearDown();
  }
  // A kick from `spot` at `velocity`, `frames` frames into its flight.
  void KickAndFly(const VyrVector3& spot, const VyrVector3& velocity, int frames) {
    world->SetupNewKick(spot, VyrVector3::ZERO);
    runner->Play("", 3);
    factory.velocity = velocity;
    factory.kicked = true;
    runner->Play("", frames);
  }
  std::vector<uint8_t> DrawFrame() {
    glViewport(0, 0, kWidth, kHeight);
    world->Draw(kWidth, kHeight);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return golden_image::ReadFramebuffer();
  }
  static void ExpectGolden(const std::string& name, const std::vector<uint8_t>& pixels) {
    golden_image::ExpectMatches(
        std::filesystem::path(TEST_SOURCE_DIR) / "tests/fixtures/world" / (name + ".png"), pixels,
        "GOLDENS_UPDATE", TEST_BINARY_DIR);
  }

  ScriptedKickFactory factory;
};

}  // namespace

TEST_F(DrawingTest, AFrameInFlightFromTheMainCamera) {
  KickAndFly(kDemoSpot, VyrVector3(-0.5f, 5.0f, -16.0f), 20);
  ASSERT_FALSE(world->GetGloryCam().IsEnabled());
  ExpectGolden("flight_main_camera", DrawFrame());
}

TEST_F(DrawingTest, AFrameFromAGloryShot) {
  level_set.glory_camera_allowed = true;
  KickAndFly(VyrVector3(0.0f, 0.0f, 24.0f), VyrVector3(0.0f, 5.0f, -24.0f), 0);
  ASSERT_TRUE(RunUntil([this] { return world->GetGloryCam().IsEnabled(); }));
  runner->Play("", 20);
  ASSERT_TRUE(world->GetGloryCam().IsEnabled());
  ExpectGolden("flight_glory_shot", DrawFrame());
}

TEST_F(DrawingTest, ASuspendedFrameShowsSkyAndFieldAlone) {
  KickAndFly(kDemoSpot, VyrVector3(-0.5f, 5.0f, -16.0f), 20);
  const std::vector<uint8_t> full = DrawFrame();
  IPhoneApplication::SetApplicationSuspended(true);
  const std::vector<uint8_t> suspended = DrawFrame();
  ExpectGolden("suspended", suspended);
  EXPECT_GT(golden_image::CountDiffering(full, suspended), 0) << "the ball, goal and markings are missing";
}
