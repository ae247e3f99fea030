// Models drawn headless from their scene camera, compared with golden captures (small per-pixel
// tolerance): a textured box, blend modes (opaque pass first, then the blended passes), a tinted
// model, and an animated node at two frames. Regenerate the goldens after a deliberate change:
//   MODEL_GOLDENS_UPDATE=1 build/test/framework_gamecore3d_tests --gtest_filter='ModelGolden*'
#include <gtest/gtest.h>

#include "framework/GameCore3D/models/QexPowerVRMaterialTexture.h"
#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "framework/GameCore3D/models/QexPowerVRModelResource.h"
#include "tests/framework/GameCore3D/ModelGLTestSupport.h"

namespace {

using model_test::ModelGLTest;

class ModelGoldenGLTest : public ModelGLTest {
 protected:
  // Draws the fixture model `model` from its camera on node "eye", opaque nodes first.
  std::vector<uint8_t> Draw(const std::string& model, const VyrColour& tint, float frame) {
    auto* resource = new QexPowerVRModelResource(-1, model.c_str(), WriteModel(model).c_str());
    QexPowerVRModel instance(-1);
    EXPECT_TRUE(instance.SetModel(resource));
    instance.SetColour(tint);
    instance.SetFrame(frame);
    BeginFrame();
    EXPECT_TRUE(instance.BindCamera("eye"));
    instance.Render(-1, 1 << QexPowerVRMaterialTexture::kOpaque);
    instance.Render(-1, QexPowerVRModel::kAllPasses & ~(1 << QexPowerVRMaterialTexture::kOpaque));
    return Read();
  }
};

TEST_F(ModelGoldenGLTest, ScenesFromTheirCameras) {
  struct Case {
    const char* golden;
    const char* model;
    VyrColour tint;
    float frame;
  };
  const Case cases[] = {
      {"textured_box", "textured_box", VyrColour(1, 1, 1, 1), 0.0f},
      {"blend_modes", "blend", VyrColour(1, 1, 1, 1), 0.0f},
      {"tinted_box", "textured_box", VyrColour(0.3f, 0.6f, 1.0f, 1.0f), 0.0f},
      {"animated_frame_0", "animated", VyrColour(1, 1, 1, 1), 0.0f},
      {"animated_frame_7", "animated", VyrColour(1, 1, 1, 1), 7.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    ExpectGolden(c.golden, Draw(c.model, c.tint, c.frame));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

}  // namespace
