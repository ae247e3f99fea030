// The model resource on a headless GL ES 1.1 context: allocate and free cycles leave no GL object
// or texture reference behind, the interleave requirement covers every mesh, textures are found
// beside the model (or taken from the resource set) with their material's suffix settings, drawn
// nodes follow the "_uvAnimation" rule, pass masks and visibility, the tint goes through texture
// unit 1 and is switched off again, vertex array objects fall back to buffers, and a skinned mesh
// without a matrix palette draws with one warning.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/VyrGfx/VyrTextureResourceFile.h"
#include "framework/GameCore3D/models/QexPowerVRMeshNodes.h"
#include "framework/GameCore3D/models/QexPowerVRModelResource.h"
#include "tests/framework/GameCore3D/ModelGLTestSupport.h"
#include "tests/framework/GameCore3D/PodTestFile.h"

namespace {

using model_test::ModelGLTest;

class ModelResourceGLTest : public ModelGLTest {
 protected:
  // Draws `resource` flat (see FlatView) with the given mask, visibility and tint.
  std::vector<uint8_t> DrawFlat(QexPowerVRModelResource& resource, int pass_mask, const uint8_t* visibility,
                                const VyrColour& tint = VyrColour(1, 1, 1, 1)) {
    BeginFrame();
    FlatView();
    resource.Render(-1, PVRTMat4(), 0.0f, tint, nullptr, pass_mask, visibility);
    return Read();
  }
  static long PaletteWarnings() {
    const auto& lines = test_support::VyrLogCapture::lines();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("no matrix palette") != std::string::npos;
    });
  }
  // The colour at the centre of a quad of passes.model placed at (x, y).
  std::vector<int> At(const std::vector<uint8_t>& pixels, float x, float y) const {
    const uint8_t* p = Pixel(pixels, PixelX(x), PixelY(y));
    return {p[0], p[1], p[2]};
  }
};

TEST_F(ModelResourceGLTest, AllocateAndFreeCyclesLeaveNoGLObjectsBehind) {
  auto* resource = new QexPowerVRModelResource(-1, "box", WriteModel("textured_box").c_str());
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE(cycle);
    resource->AddRef(false);
    ASSERT_TRUE(resource->IsLoaded());
    GLuint buffers[6];
    resource->GetMeshBuffers(0).GetBuffers(buffers);
    EXPECT_NE(buffers[0], 0u);  // interleaved
    EXPECT_NE(buffers[5], 0u);  // indices
    auto* texture = resource->GetTexture("checker.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetReferenceCount(), 1);
    const GLuint texture_name = texture->GetTextureName();
    const GLuint tint = resource->GetTintTexture();
    EXPECT_TRUE(glIsTexture(texture_name));
    EXPECT_TRUE(glIsTexture(tint));

    resource->RemoveRef();
    EXPECT_FALSE(resource->IsLoaded());
    for (GLuint buffer : buffers) {
      if (buffer != 0) {
        EXPECT_FALSE(glIsBuffer(buffer)) << buffer;
      }
    }
    EXPECT_FALSE(glIsTexture(texture_name));
    EXPECT_FALSE(glIsTexture(tint));
    // The texture the resource made was its own: it went with the last reference.
    EXPECT_EQ(VyrGlobalResourceSet::FetchResource("checker.png"), nullptr);
    EXPECT_EQ(resource->GetTexture("checker.png"), nullptr);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ModelResourceGLTest, DestroyingALoadedResourceFreesItsContent) {
  auto* resource = new QexPowerVRModelResource(-1, "box", WriteModel("textured_box").c_str());
  resource->AddRef(false);
  GLuint buffers[6];
  resource->GetMeshBuffers(0).GetBuffers(buffers);
  const GLuint tint = resource->GetTintTexture();
  // The global set destroys its members at shutdown whatever their references.
  VyrGlobalResourceSet::Cleanup();
  EXPECT_FALSE(glIsBuffer(buffers[0]));
  EXPECT_FALSE(glIsBuffer(buffers[5]));
  EXPECT_FALSE(glIsTexture(tint));
}

TEST_F(ModelResourceGLTest, EveryMeshMustBeInterleavedUnlessInterleavingIsOff) {
  pod_test::CraftSpec spec;
  spec.separate_meshes = 1;  // the first mesh is interleaved, the second is not
  const std::string file = WriteFile("mixed.pod", pod_test::Craft(spec));
  QexPowerVRModelResource strict(-1, "strict", file.c_str());
  EXPECT_FALSE(strict.Allocate(-1, false));
  EXPECT_FALSE(strict.IsLoaded());
  EXPECT_TRUE(log_.Logged("Unable to generate VBOs for '" + file + "'; vertex data must be interleaved."));
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("box.png"), nullptr);  // no texture reference kept

  QexPowerVRModelResource loose(-1, "loose", file.c_str());
  loose.SetInterleave(false);
  ASSERT_TRUE(loose.Allocate(-1, false));
  for (int mesh = 0; mesh < 2; ++mesh) {
    GLuint buffers[6];
    loose.GetMeshBuffers(mesh).GetBuffers(buffers);
    EXPECT_EQ(buffers[0], 0u) << mesh;  // no interleaved buffer
    EXPECT_NE(buffers[1], 0u) << mesh;  // positions
    EXPECT_NE(buffers[2], 0u) << mesh;  // texture coordinates
    EXPECT_TRUE(loose.GetScene()->pMesh[static_cast<std::size_t>(mesh)].pInterleaved.empty());
  }
  EXPECT_EQ(loose.GetBox(0), (QexPowerVRModelResource::Box{0, 0, 0, 1, 1, 0}));
}

TEST_F(ModelResourceGLTest, TexturesBesideTheModelWithTheirMaterialSettings) {
  // A texture already in the resource set is used as it is.
  auto* shared = new VyrTextureResourceFile(
      -1, "checker.png", VyrFilePath(("fs:" + (directory_ / "glow")).c_str()), false, false, false);
  QexPowerVRModelResource resource(-1, "blend", WriteModel("blend").c_str());
  ASSERT_TRUE(resource.Allocate(-1, false));
  EXPECT_EQ(resource.GetTexture("checker.png"), shared);
  EXPECT_EQ(shared->GetReferenceCount(), 1);

  auto* glass = dynamic_cast<VyrTextureResourceFile*>(resource.GetTexture("glass.png"));
  ASSERT_NE(glass, nullptr);
  EXPECT_EQ(std::string(glass->GetPath().GetPath().c_str()), "fs:" + (directory_ / "glass"));
  EXPECT_FALSE(glass->IsMipmapped());  // "_Transp_NoMip"
  EXPECT_NE(glass->GetTextureName(), 0u);
  auto* glow = dynamic_cast<VyrTextureResourceFile*>(resource.GetTexture("glow.png"));
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->IsMipmapped());

  const SPODScene& scene = *resource.GetScene();
  EXPECT_EQ(QexPowerVRMeshNodes::BlendMode(scene.pNode[0]), 0);  // back
  EXPECT_EQ(QexPowerVRMeshNodes::BlendMode(scene.pNode[1]), 1);  // glass: transparent
  EXPECT_EQ(QexPowerVRMeshNodes::BlendMode(scene.pNode[2]), 2);  // glow: additive
  resource.FreeAllocated();
  EXPECT_EQ(shared->GetReferenceCount(), 0);
  EXPECT_EQ(VyrGlobalResourceSet::FetchResource("checker.png"), shared);  // not the resource's to destroy
}

TEST_F(ModelResourceGLTest, DrawnNodesPassMasksAndVisibility) {
  QexPowerVRModelResource resource(-1, "passes", WriteModel("passes").c_str());
  ASSERT_TRUE(resource.Allocate(-1, false));
  EXPECT_EQ(resource.GetDrawnMeshNodeCount(), 2);
  EXPECT_EQ(resource.GetMeshIndex("right"), 1);
  EXPECT_EQ(resource.GetMeshIndex("after"), -1);
  const std::vector<int> red{255, 0, 0}, green{0, 255, 0}, background{26, 26, 26};
  const uint8_t left_hidden[2] = {0, 1};
  struct Case {
    const char* name;
    int pass_mask;
    const uint8_t* visibility;
    std::vector<int> left, right;
  };
  const Case cases[] = {
      {"all passes", 0xF, nullptr, red, green},
      {"opaque pass", 1 << 0, nullptr, red, background},
      {"additive pass", 1 << 2, nullptr, background, green},
      {"transparent pass", 1 << 1, nullptr, background, background},
      {"left hidden", 0xF, left_hidden, background, green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> pixels = DrawFlat(resource, c.pass_mask, c.visibility);
    EXPECT_EQ(At(pixels, -0.5f, 0.5f), c.left);
    // The additive quad adds its green to the grey background.
    std::vector<int> right = c.right;
    if (right == green) right = {26, 255, 26};
    EXPECT_EQ(At(pixels, 0.5f, 0.5f), right);
    // Never drawn: the "_uvAnimation" mesh node and the one after it.
    EXPECT_EQ(At(pixels, -0.5f, -0.5f), background);
    EXPECT_EQ(At(pixels, 0.5f, -0.5f), background);
  }
  // A single node by index; one past the drawn nodes draws nothing.
  BeginFrame();
  FlatView();
  resource.Render(1, PVRTMat4(), 0.0f, VyrColour(1, 1, 1, 1), nullptr, 0xF, nullptr);
  resource.Render(2, PVRTMat4(), 0.0f, VyrColour(1, 1, 1, 1), nullptr, 0xF, nullptr);
  const std::vector<uint8_t> pixels = Read();
  EXPECT_EQ(At(pixels, -0.5f, 0.5f), background);
  EXPECT_EQ(At(pixels, 0.5f, 0.5f), (std::vector<int>{26, 255, 26}));
  EXPECT_EQ(At(pixels, 0.5f, -0.5f), background);
}

TEST_F(ModelResourceGLTest, TintGoesThroughTextureUnitOneAndIsSwitchedOff) {
  QexPowerVRModelResource resource(-1, "passes", WriteModel("passes").c_str());
  ASSERT_TRUE(resource.Allocate(-1, false));
  const std::vector<uint8_t> pixels = DrawFlat(resource, 1 << 0, nullptr, VyrColour(0.5f, 1.0f, 1.0f, 1.0f));
  const std::vector<int> tinted = At(pixels, -0.5f, 0.5f);
  EXPECT_NEAR(tinted[0], 128, 2);
  EXPECT_EQ(tinted[1], 0);

  GLint active = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
  EXPECT_EQ(active, GL_TEXTURE0);
  glActiveTexture(GL_TEXTURE1);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  GLint mode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  EXPECT_EQ(mode, GL_MODULATE);
  glActiveTexture(GL_TEXTURE0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // The next untinted draw is unaffected.
  EXPECT_EQ(At(DrawFlat(resource, 1 << 0, nullptr), -0.5f, 0.5f), (std::vector<int>{255, 0, 0}));
}

TEST_F(ModelResourceGLTest, AdvertisedArrayObjectsThatCannotBeMadeFallBackToBuffers) {
  const std::string file = WriteModel("passes");
  QexPowerVRModelResource plain(-1, "plain", file.c_str());
  ASSERT_TRUE(plain.Allocate(-1, false));
  EXPECT_EQ(plain.GetMeshBuffers(0).GetVertexArray(), 0u);
  const std::vector<uint8_t> expected = DrawFlat(plain, 0xF, nullptr);
  plain.FreeAllocated();

  // Whatever this driver does with the entry points, the mesh draws the same and no error is left.
  const GLConfig advertised("GL_OES_vertex_array_object");
  QexPowerVRModelResource resource(-1, "arrays", file.c_str());
  ASSERT_TRUE(resource.Allocate(-1, false));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_FALSE(log_.Logged("GL error"));  // the texture uploads after the meshes saw none
  EXPECT_EQ(DrawFlat(resource, 0xF, nullptr), expected);
  const GLuint array = resource.GetMeshBuffers(0).GetVertexArray();
  EXPECT_EQ(log_.Logged("vertex array objects could not be made"), array == 0);
  resource.FreeAllocated();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ModelResourceGLTest, SkinnedMeshWithoutPaletteDrawsInBindPoseWithOneWarning) {
  const std::string file = WriteFile("skinned.pod", pod_test::Craft(pod_test::CraftSpec()));
  QexPowerVRModelResource resource(-1, "skinned", file.c_str());
  ASSERT_TRUE(resource.Allocate(-1, false));
  ASSERT_FALSE(resource.HasMatrixPalette());
  for (int frame = 0; frame < 2; ++frame) {
    BeginFrame();
    FlatView();
    resource.Render(-1, PVRTMat4(), static_cast<float>(frame), VyrColour(1, 1, 1, 1), nullptr, 0xF, nullptr);
  }
  EXPECT_EQ(PaletteWarnings(), 1);
  // The triangle (0,0) (1,0) (0,1) of the crafted mesh, in its bind pose.
  const std::vector<uint8_t> pixels = Read();
  EXPECT_NE(At(pixels, 0.2f, 0.2f), (std::vector<int>{26, 26, 26}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  resource.FreeAllocated();

  // Where the palette is advertised, the batches go through it and nothing is said. (This driver
  // has none, so only the path's bookkeeping runs here: bones and batch ranges of the file.)
  const GLConfig palette("GL_OES_matrix_palette");
  QexPowerVRModelResource skinned(-1, "palette", file.c_str());
  ASSERT_TRUE(skinned.Allocate(-1, false));
  if (!skinned.HasMatrixPalette()) GTEST_SKIP() << "no palette entry points resolve here";
  BeginFrame();
  FlatView();
  skinned.Render(-1, PVRTMat4(), 1.0f, VyrColour(1, 1, 1, 1), nullptr, 0xF, nullptr);
  EXPECT_EQ(PaletteWarnings(), 1);
  while (glGetError() != GL_NO_ERROR) {
  }
}

TEST_F(ModelResourceGLTest, MissingFileLeavesTheResourceUnloaded) {
  QexPowerVRModelResource resource(-1, "missing", ("fs:" + (directory_ / "absent.pod")).c_str());
  EXPECT_FALSE(resource.Allocate(-1, false));
  EXPECT_FALSE(resource.IsLoaded());
  EXPECT_EQ(resource.GetNumFrames(), 0);
  EXPECT_EQ(resource.GetMeshIndex("box"), -1);
  QexPowerVRModelResource::CameraInfo info;
  EXPECT_FALSE(resource.GetCameraInfo(PVRTMat4(), 0.0f, 0, info));
  resource.Render(-1, PVRTMat4(), 0.0f, VyrColour(1, 1, 1, 1), nullptr, 0xF, nullptr);  // draws nothing
}

}  // namespace

namespace {

TEST_F(ModelResourceGLTest, TextureAnimationMovesTheTextureAndIsReset) {
  QexPowerVRModelResource resource(-1, "scrolling", WriteModel("scrolling").c_str());
  ASSERT_TRUE(resource.Allocate(-1, false));
  const auto draw = [&](float frame) {
    BeginFrame();
    FlatView();
    resource.Render(-1, PVRTMat4(), frame, VyrColour(1, 1, 1, 1), nullptr, 0xF, nullptr);
    return Read();
  };
  const std::vector<uint8_t> still = draw(0.0f);
  const std::vector<uint8_t> moved = draw(1.0f);
  // One cell along s is 5 pixels of the 40-pixel panel: the moved image is the still one shifted.
  int compared = 0;
  for (int x = PixelX(-0.3f); x < PixelX(0.2f); ++x) {
    const int y = PixelY(0.0f);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(Pixel(moved, x, y)[c], Pixel(still, x + 5, y)[c], 12) << x;
    ++compared;
  }
  EXPECT_GT(compared, 10);
  EXPECT_NE(still, moved);
  GLfloat texture_matrix[16];
  glMatrixMode(GL_TEXTURE);
  glGetFloatv(GL_TEXTURE_MATRIX, texture_matrix);
  glMatrixMode(GL_MODELVIEW);
  EXPECT_EQ(texture_matrix[12], 0.0f);
  EXPECT_EQ(texture_matrix[0], 1.0f);
}

}  // namespace
