// What a model takes from its POD scene without GL: the material suffix table, texture paths
// beside the model, drawn mesh nodes, pass masks and visibility, texture-animation nodes, blended
// animations, cameras by index and name, the interleave requirement and mesh boxes.
#include <gtest/gtest.h>

#include "apps/podwrite/PodFileWriter.h"
#include "apps/podwrite/PodGeometry.h"
#include "framework/GameCore3D/models/QexPowerVRAnimation.h"
#include "framework/GameCore3D/models/QexPowerVRCamera.h"
#include "framework/GameCore3D/models/QexPowerVRMaterialTexture.h"
#include "framework/GameCore3D/models/QexPowerVRMeshData.h"
#include "framework/GameCore3D/models/QexPowerVRMeshNodes.h"
#include "framework/GameCore3D/scene/PVRTModelPODTools.h"
#include "tests/framework/GameCore3D/PodTestFile.h"
#include "tests/support/VyrLogCapture.h"

namespace {

// Checks the static helpers that turn a POD scene into drawing decisions, with no GL context. The
// first tests need just strings. The fixture then writes MeshNodeScene to bytes, reads it back
// through the real loader, derives a blend mode per material from its name and stores the modes in
// the scene, after which the tests query nodes, animations, cameras and mesh data. Node order
// matters throughout: mesh nodes come first, then cameras, then plain nodes.
TEST(QexPowerVRMaterialTexture, SuffixTable) {
  struct Case {
    const char* name;
    int mode;
    bool mipmaps;
  };
  // Case is ignored, and the NoMip suffix combines with a blend suffix. Additive outranks
  // transparent in either order: fx_transp_additive and fx_additive_transp both give mode 2.
  const Case cases[] = {{"box", 0, true},
                        {"box_Transp_NoMip", 1, false},
                        {"Transp_box", 0, true},  // only the text after the first "_" counts
                        {"glow_ADDITIVE", 2, true},
                        {"fx_Premultiplied_nomip", 3, false},
                        {"fx_transp_additive", 2, true},  // the later one wins
                        {"fx_additive_transp", 2, true},
                        {"net_Transp", 1, true}};
  for (const Case& c : cases) {
    const auto setup = QexPowerVRMaterialTexture::FromMaterialName(c.name);
    EXPECT_EQ(setup.blend_mode, c.mode) << c.name;
    EXPECT_EQ(setup.mipmaps, c.mipmaps) << c.name;
  }
}

TEST(QexPowerVRMaterialTexture, TexturesAreFoundBesideTheModelWithoutExtension) {
  // The model's directory, drive prefix included, is joined to the texture name without its
  // extension.
  EXPECT_EQ(QexPowerVRMaterialTexture::PathBesideModel("zqcmn:levels/models/ball.pod", "ball.png"),
            "zqcmn:levels/models/ball");
  // The name is cut at its last dot, so tex.v2.png keeps tex.v2, and the dot in the directory b.c
  // is left alone.
  EXPECT_EQ(QexPowerVRMaterialTexture::PathBesideModel("fs:a/b.c/m.pod", "tex.v2.png"), "fs:a/b.c/tex.v2");
  EXPECT_EQ(QexPowerVRMaterialTexture::PathBesideModel("m.pod", "plain"), "plain");
}

// Mesh nodes: 0 "a" (opaque), 1 "b" (additive), 2 "c" (transparent), 3 "d_uvAnimation", 4 "e";
// plain node 5 "mat_uvAnimation" with a position track; camera node 5+... see below.
PodScene MeshNodeScene() {
  PodScene scene;
  // Two frames mean that a position track holds two triples, one for each frame.
  scene.frames = 2;
  scene.meshes = {PodGeometry::Box({1, 1, 1})};
  scene.textures = {"t.png"};
  scene.materials.resize(3);
  scene.materials[0].name = "mat";
  scene.materials[1].name = "mat_Additive";
  scene.materials[2].name = "mat_Transp";
  scene.cameras.resize(2);
  scene.cameras[0].fov = 0.6f;
  scene.cameras[0].near_plane = 0.25f;
  scene.cameras[0].far_plane = 40.0f;
  // Camera 1 aims at node 0, while camera 0 has no target and looks along its node's orientation.
  scene.cameras[1].target = 0;
  // The three arrays run in parallel by node index. Nodes 0 to 4 are meshes, 5 and 6 are cameras 0
  // and 1, and 7 and 8 have no object, hence the -1.
  const char* names[] = {
      "a", "b", "c", "d_uvAnimation", "e", "front", "side", "mat_uvAnimation", "still_uvAnimation"};
  const int32_t objects[] = {0, 0, 0, 0, 0, 0, 1, -1, -1};
  const int32_t materials[] = {0, 1, 2, 0, 0, -1, -1, -1, -1};
  scene.nodes.resize(9);
  for (std::size_t i = 0; i < 9; ++i) {
    scene.nodes[i].name = names[i];
    scene.nodes[i].object = objects[i];
    scene.nodes[i].material = materials[i];
  }
  scene.nodes[0].position = {2, 0, 0};
  scene.nodes[5].position = {0, 1, 5};
  scene.nodes[6].position = {4, 0, 0};
  // The x position goes from 0 in frame 0 to 0.5 in frame 1. Node 8 gets no track.
  scene.nodes[7].positions = {0, 0, 0, 0.5f, 0, 0};
  // Must match the arrays above: camera indices are counted from the first node after the meshes.
  scene.mesh_nodes = 5;
  return scene;
}

class QexPowerVRSceneTest : public pod_test::PodFileTest {
 protected:
  void SetUp() override {
    PodFileTest::SetUp();
    std::string bytes, error;
    ASSERT_TRUE(PodFileWriter::Write(MeshNodeScene(), bytes, error)) << error;
    ASSERT_EQ(scene_.ReadFromFile(-1, Serve(bytes).c_str()), 0);
    // One mode per material in material order, here 0, 2 and 1; ApplyBlendModes then makes them
    // available through the nodes.
    std::vector<int> modes;
    for (const SPODMaterial& material : scene_.pMaterial) {
      modes.push_back(QexPowerVRMaterialTexture::FromMaterialName(material.pszName.c_str()).blend_mode);
    }
    QexPowerVRMeshNodes::ApplyBlendModes(scene_, modes);
    drawn_ = QexPowerVRMeshNodes::DrawnMeshNodeCount(scene_);
  }
  CPVRTModelPOD scene_;
  int drawn_ = 0;
};

TEST_F(QexPowerVRSceneTest, MeshNodesFromTheFirstUvAnimationOnAreNotDrawn) {
  // Five mesh nodes exist, but node 3 has the animation suffix and ends the drawn range at 3.
  EXPECT_EQ(drawn_, 3);
  EXPECT_EQ(QexPowerVRMeshNodes::GetMeshIndex(scene_, drawn_, "b"), 1);
  EXPECT_EQ(QexPowerVRMeshNodes::GetMeshIndex(scene_, drawn_, "e"), -1);  // after the animation node
  EXPECT_EQ(QexPowerVRMeshNodes::GetMeshIndex(scene_, drawn_, "B"), -1);
  // Here -1 asks for each drawn node, 0xF admits modes 0 to 3, and a null visibility array hides
  // nothing.
  EXPECT_EQ(QexPowerVRMeshNodes::NodesToDraw(scene_, drawn_, -1, 0xF, nullptr), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(QexPowerVRMeshNodes::NodesToDraw(scene_, drawn_, 4, 0xF, nullptr).empty());
}

TEST_F(QexPowerVRSceneTest, PassMasksAndVisibilitySelectNodes) {
  EXPECT_EQ(QexPowerVRMeshNodes::BlendMode(scene_.pNode[1]), 2);
  EXPECT_EQ(QexPowerVRMeshNodes::BlendMode(scene_.pNode[2]), 1);
  // Bit n of the mask admits blend mode n, so 1 << 0 selects the opaque node alone.
  EXPECT_EQ(QexPowerVRMeshNodes::NodesToDraw(scene_, drawn_, -1, 1 << 0, nullptr), (std::vector<int>{0}));
  EXPECT_EQ(QexPowerVRMeshNodes::NodesToDraw(scene_, drawn_, -1, (1 << 1) | (1 << 2), nullptr),
            (std::vector<int>{1, 2}));
  // One entry per drawn node; the zero hides node 1 even though the mask admits its mode.
  const uint8_t visibility[] = {1, 0, 1};
  EXPECT_EQ(QexPowerVRMeshNodes::NodesToDraw(scene_, drawn_, -1, 0xF, visibility), (std::vector<int>{0, 2}));
  EXPECT_EQ(QexPowerVRMeshNodes::NodesToDraw(scene_, drawn_, 2, 0xF, visibility), (std::vector<int>{2}));
}

TEST_F(QexPowerVRSceneTest, TextureAnimationNodeNeedsAnimation) {
  // The material name plus _uvAnimation names the node. Node 8 matches "still" in the same way but
  // has no track, so the answer there is -1.
  EXPECT_EQ(QexPowerVRMeshNodes::TextureAnimationNode(scene_, "mat"), 7);
  EXPECT_EQ(QexPowerVRMeshNodes::TextureAnimationNode(scene_, "still"), -1);
}

TEST_F(QexPowerVRSceneTest, SecondAnimationWithBlendZeroShowsThePrimaryOnly) {
  QexPowerVRAnimationData clip(1.0f);
  QexPowerVRAnimation animations[2];
  animations[0].SetFrame(-1.0f);
  animations[0].SetData(&clip);  // scene frame 0
  animations[1].SetFrame(1.0f);
  animations[1].SetBlend(0.0f);
  PVRTVECTOR3f translation;
  // Hands the frames and the blend to the scene, which GetTranslation then reads. A later SetBlend
  // has no effect on the scene until this is called again.
  QexPowerVRAnimation::SetSceneFrames(scene_, animations, 2);
  scene_.GetTranslation(translation, scene_.pNode[7]);
  EXPECT_FLOAT_EQ(translation.x, 0.0f);
  animations[1].SetBlend(0.5f);
  QexPowerVRAnimation::SetSceneFrames(scene_, animations, 2);
  scene_.GetTranslation(translation, scene_.pNode[7]);
  // Halfway between x 0 in frame 0 and x 0.5 in frame 1.
  EXPECT_FLOAT_EQ(translation.x, 0.25f);
  EXPECT_FLOAT_EQ(animations[0].GetFrame(), 0.0f);
  EXPECT_FLOAT_EQ(QexPowerVRAnimation().GetBlend(), 1.0f);
}

TEST_F(QexPowerVRSceneTest, CamerasByIndexAndByName) {
  // Starts at a value that no lookup here returns, so the check below proves that the index was
  // written.
  unsigned camera = 99;
  // Node 6 less the 5 mesh nodes gives camera 1.
  ASSERT_TRUE(QexPowerVRCamera::FindCamera(scene_, "side", camera));
  EXPECT_EQ(camera, 1u);
  EXPECT_FALSE(QexPowerVRCamera::FindCamera(scene_, "a", camera));  // mesh nodes are not searched

  QexPowerVRCamera::CameraInfo info;
  ASSERT_TRUE(QexPowerVRCamera::GetCameraInfo(scene_, 0.0f, 0, info));
  EXPECT_EQ(info.position, VyrVector3(0, 1, 5));
  // The target is the position less the second row: (0, 1, 5) - (0, 1, 0) = (0, 0, 5).
  EXPECT_EQ(info.target, VyrVector3(0, 0, 5));  // down the node's second row
  EXPECT_FLOAT_EQ(info.fov, 0.6f);
  EXPECT_FLOAT_EQ(info.near_plane, 0.25f);
  EXPECT_FLOAT_EQ(info.far_plane, 40.0f);
  ASSERT_TRUE(QexPowerVRCamera::GetCameraInfo(scene_, 0.0f, 1, info));
  EXPECT_EQ(info.position, VyrVector3(4, 0, 0));
  EXPECT_EQ(info.target, VyrVector3(2, 0, 0));  // its target node
  EXPECT_EQ(info.up, VyrVector3(0, 1, 0));

  // A name past the cameras is no camera.
  ASSERT_TRUE(QexPowerVRCamera::FindCamera(scene_, "mat_uvAnimation", camera));
  // Node 7 less 5 gives index 2, but the scene has two cameras. FindCamera checks names alone, so
  // the range check in GetCameraInfo is what refuses it.
  EXPECT_FALSE(QexPowerVRCamera::GetCameraInfo(scene_, 0.0f, camera, info));
  EXPECT_FALSE(QexPowerVRCamera::GetCameraInfo(scene_, 0.0f, 7, info));

  PVRTMat4 projection, view;
  QexPowerVRCamera::Matrices(info, projection, view);
  // Element 0 is element 5 divided by the width to height ratio, so multiplying by 2/3 must give
  // element 5 back.
  EXPECT_NEAR(projection.f[0] * 0.6666667f, projection.f[5], 1e-5f);
}

TEST_F(QexPowerVRSceneTest, InterleaveRequirementAndBoxes) {
  test_support::VyrLogCapture log;
  EXPECT_TRUE(QexPowerVRMeshData::CheckInterleaved(scene_, "mem:scene.pod"));
  const auto box = QexPowerVRMeshData::Box(scene_.pMesh[0]);
  EXPECT_EQ(box, (std::array<float, 6>{-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f}));
  // Splits the vertex data into separate arrays. Box must still find the same corners, while the
  // interleave check now fails and logs the path it was given.
  PVRTModelPODToggleInterleaved(-1, scene_.pMesh[0]);
  EXPECT_EQ(QexPowerVRMeshData::Box(scene_.pMesh[0]), box);
  EXPECT_FALSE(QexPowerVRMeshData::CheckInterleaved(scene_, "mem:scene.pod"));
  EXPECT_TRUE(log.Logged("Unable to generate VBOs for 'mem:scene.pod'; vertex data must be interleaved."));
}

}  // namespace
