// A model instance on a headless GL ES 1.1 context: binding a resource by name and releasing it,
// a fixed frame against two animations (a second one of blend 0 shows the primary only), cameras
// by name (and carried by the model's placement), mesh visibility and texture overrides.
#include <gtest/gtest.h>

#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "framework/GameCore3D/models/QexPowerVRModelResource.h"
#include "tests/framework/GameCore3D/ModelGLTestSupport.h"

namespace {

using model_test::ModelGLTest;

// Drives a QexPowerVRModel from binding to pixels. Each fixture is written out with WriteModel and
// wrapped in a named resource, and the model takes that resource by name or by pointer. Binding
// must come first, since without a resource the model finds neither meshes nor cameras. Image
// checks run through BeginFrame, a camera or flat view, Render and Read, so two results differ
// just in the state set on the model between them.
class QexPowerVRModelGLTest : public ModelGLTest {
 protected:
  // A resource of the fixture `model`, in the global resource set under the same name.
  QexPowerVRModelResource* Resource(const std::string& model) {
    return new QexPowerVRModelResource(-1, model.c_str(), WriteModel(model).c_str());
  }
  std::vector<uint8_t> DrawFromEye(QexPowerVRModel& model) {
    BeginFrame();
    // Binding the camera loads the projection matrix, so it has to happen before Render.
    EXPECT_TRUE(model.BindCamera("eye"));
    model.Render();
    return Read();
  }
};

TEST_F(QexPowerVRModelGLTest, SetModelByNameHoldsOneReferenceUntilRelease) {
  QexPowerVRModelResource* resource = Resource("passes");
  {
    QexPowerVRModel first(-1), second(-1);
    // A failed lookup leaves the model unbound: the resource stays null and mesh lookups answer
    // -1.
    EXPECT_FALSE(first.SetModel("nothing"));
    EXPECT_EQ(first.GetResource(), nullptr);
    EXPECT_EQ(first.GetMeshIndex("left"), -1);
    ASSERT_TRUE(first.SetModel("passes"));
    EXPECT_TRUE(resource->IsLoaded());
    // Binding by pointer counts a reference just as binding by name does, hence 2 in total.
    ASSERT_TRUE(second.SetModel(resource));
    EXPECT_EQ(resource->GetReferenceCount(), 2);
    EXPECT_EQ(first.GetMeshIndex("right"), 1);
    EXPECT_TRUE(first.IsMeshVisible(0));
    EXPECT_TRUE(first.IsMeshVisible(1));
    EXPECT_FALSE(first.IsMeshVisible(2));  // not a drawn node
    second.Release();
    EXPECT_EQ(resource->GetReferenceCount(), 1);
    EXPECT_EQ(second.GetResource(), nullptr);
  }
  // Leaving the block destroyed first, which gave back the last reference. The resource unloads
  // its data but the object remains, so the pointer can still be read.
  EXPECT_EQ(resource->GetReferenceCount(), 0);
  EXPECT_FALSE(resource->IsLoaded());
}

TEST_F(QexPowerVRModelGLTest, FixedFrameOrTwoAnimations) {
  QexPowerVRModel model(-1);
  ASSERT_TRUE(model.SetModel(Resource("animated")));
  EXPECT_EQ(model.GetNumFrames(), 10);
  model.SetFrame(7.0f);
  const std::vector<uint8_t> frame_7 = DrawFromEye(model);
  model.SetFrame(2.0f);
  const std::vector<uint8_t> frame_2 = DrawFromEye(model);
  EXPECT_NE(frame_7, frame_2);

  // With -1 as the fixed frame the two animations decide the pose. The last fixed frame was 2, so
  // a picture equal to frame_7 shows that it no longer counts.
  model.SetFrame(-1.0f);
  model.GetAnimation(0).SetFrame(7.0f);
  model.GetAnimation(1).SetFrame(2.0f);
  model.GetAnimation(1).SetBlend(0.0f);
  EXPECT_EQ(DrawFromEye(model), frame_7);
  // Half of frame 2 mixed in lands between the two.
  model.GetAnimation(1).SetBlend(0.5f);
  const std::vector<uint8_t> blended = DrawFromEye(model);
  EXPECT_NE(blended, frame_7);
  EXPECT_NE(blended, frame_2);
}

TEST_F(QexPowerVRModelGLTest, CamerasByNameFollowTheModel) {
  QexPowerVRModel model(-1);
  EXPECT_FALSE(model.BindCamera("eye"));  // no resource
  ASSERT_TRUE(model.SetModel(Resource("textured_box")));
  QexPowerVRModelResource& resource = *model.GetResource();

  // A known identity matrix makes a stray write visible: a camera bound by mistake would change
  // element 0 from 1.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  EXPECT_FALSE(model.BindCamera("box"));  // a mesh node, before the camera nodes
  EXPECT_FALSE(model.BindCamera("nobody"));
  GLfloat projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  EXPECT_EQ(projection[0], 1.0f);  // untouched

  QexPowerVRModelResource::CameraInfo info;
  // The fixture's camera has index 0, so index 1 is refused.
  EXPECT_FALSE(resource.GetCameraInfo(PVRTMat4(), 0.0f, 1, info));
  ASSERT_TRUE(resource.GetCameraInfo(PVRTMat4(), 0.0f, 0, info));
  EXPECT_FLOAT_EQ(info.position.y, 1.5f);
  EXPECT_FLOAT_EQ(info.position.z, 6.0f);
  EXPECT_FLOAT_EQ(info.fov, 0.8f);
  EXPECT_FLOAT_EQ(info.near_plane, 0.5f);
  EXPECT_FLOAT_EQ(info.far_plane, 50.0f);

  model.SetTranslation(VyrVector3(2.0f, 0.0f, 0.0f));
  ASSERT_TRUE(model.BindCamera("eye"));
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  // Field of view and planes are the camera's own values read above; 0.6666667 is the width to
  // height ratio, 2:3.
  const PVRTMat4 expected = PVRTMat4::PerspectiveFovRH(0.8f, 0.6666667f, 0.5f, 50.0f);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(projection[i], expected.f[i], 1e-5f) << i;
  // The model's world matrix moves position and target alike by 2 along x, so the view direction
  // is kept. Up is a direction, and the translation leaves it alone.
  ASSERT_TRUE(resource.GetCameraInfo(model.GetWorld(), 0.0f, 0, info));
  EXPECT_FLOAT_EQ(info.position.x, 2.0f);
  EXPECT_FLOAT_EQ(info.target.x, 2.0f);
  EXPECT_FLOAT_EQ(info.up.y, 1.0f);
}

TEST_F(QexPowerVRModelGLTest, HiddenMeshesAndTextureOverrides) {
  QexPowerVRModel model(-1);
  ASSERT_TRUE(model.SetModel(Resource("passes")));
  const auto draw = [&] {
    BeginFrame();
    FlatView();
    model.Render();
    return Read();
  };
  const auto at = [&](const std::vector<uint8_t>& pixels, float x) {
    const uint8_t* p = Pixel(pixels, PixelX(x), PixelY(0.5f));
    return std::vector<int>{p[0], p[1], p[2]};
  };
  // Mesh 1 covers the right half, so the sample at x 0.5 shows what lies there without it while
  // the left stays red.
  model.SetMeshVisible(1, false);
  model.SetMeshVisible(7, false);  // ignored
  std::vector<uint8_t> pixels = draw();
  EXPECT_EQ(at(pixels, -0.5f), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(at(pixels, 0.5f), (std::vector<int>{26, 26, 26}));

  auto* white = new VyrTextureResourceFile(-1, "white", VyrFilePath(("fs:" + (directory_ / "white")).c_str()),
                                           false, true, false);
  // The key is the texture's file name as the model gives it. The override holds the one counted
  // reference, so white must not be used once the override is replaced.
  model.SetTextureOverride("red.png", white);
  EXPECT_EQ(white->GetReferenceCount(), 1);
  EXPECT_EQ(at(draw(), -0.5f), (std::vector<int>{255, 255, 255}));
  model.SetTextureOverride("red.png", nullptr);  // the last reference: the texture goes
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("white"), nullptr);
  EXPECT_EQ(at(draw(), -0.5f), (std::vector<int>{255, 0, 0}));
}

}  // namespace
