// Node animation of a read scene: interpolation, clamped frames, the one blend per frame, the
// world-matrix cache against the uncached path, bone matrices and cameras.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "apps/podwrite/PodFileWriter.h"
#include "apps/podwrite/PodGeometry.h"
#include "framework/GameCore3D/scene/CPVRTModelPOD.h"
#include "tests/framework/GameCore3D/PodTestFile.h"

namespace {

// Nodes: 0 "mesh" (child of 3), 1 "cam" (camera 0, child of 3, target node 0), 2 "cam2" (camera 1,
// no target), 3 "rig" (position track x = 0, 1, 4; rotation track), 4 "mover" (position track).
PodScene AnimatedScene(uint32_t frames) {
  PodScene scene;
  scene.frames = frames;
  scene.meshes = {PodGeometry::Box({1.0f, 1.0f, 1.0f})};
  scene.cameras.resize(2);
  scene.cameras[0].target = 0;
  scene.cameras[0].fov = 0.9f;
  scene.cameras[1].fov = 0.5f;
  if (frames == 3) scene.cameras[1].animated_fov = {0.5f, 0.7f, 0.9f};
  scene.nodes.resize(5);
  const char* names[] = {"mesh", "cam", "cam2", "rig", "mover"};
  const int32_t objects[] = {0, 0, 1, -1, -1};
  for (std::size_t i = 0; i < 5; ++i) {
    scene.nodes[i].name = names[i];
    scene.nodes[i].object = objects[i];
  }
  scene.nodes[0].parent = 3;
  scene.nodes[0].position = {1, 0, 0};
  scene.nodes[1].parent = 3;
  scene.nodes[1].position = {0, 2, 10};
  scene.nodes[2].position = {0, 3, 0};
  if (frames == 3) {
    scene.nodes[3].positions = {0, 0, 0, 1, 0, 0, 4, 0, 0};
    const float half = std::sqrt(0.5f);
    scene.nodes[3].rotations = {0, 0, 0, 1, 0, half, 0, half, 0, 1, 0, 0};
    scene.nodes[4].positions = {0, 0, 0, 0, 5, 0, 0, 10, 0};
  }
  scene.mesh_nodes = 1;
  return scene;
}

class PodAnimationTest : public pod_test::PodFileTest {
 protected:
  void Load(uint32_t frames) {
    std::string bytes;
    std::string error;
    ASSERT_TRUE(PodFileWriter::Write(AnimatedScene(frames), bytes, error)) << error;
    ASSERT_EQ(scene_.ReadFromFile(-1, Serve(bytes).c_str()), 0);
  }
  float RigX() {
    PVRTVECTOR3f translation;
    scene_.GetTranslation(translation, scene_.pNode[3]);
    return translation.x;
  }
  CPVRTModelPOD scene_;
};

TEST_F(PodAnimationTest, InterpolatesAtFractionalFrames) {
  Load(3);
  scene_.SetFrame(0.5f);
  EXPECT_FLOAT_EQ(RigX(), 0.5f);
  scene_.SetFrame(1.25f);
  EXPECT_FLOAT_EQ(RigX(), 1.75f);
}

TEST_F(PodAnimationTest, LastAndOutOfRangeFramesStayInsideTheTracks) {
  Load(3);
  const std::pair<float, float> cases[] = {{2.0f, 4.0f},  {2.9f, 4.0f},  {7.0f, 4.0f},
                                           {1e30f, 4.0f}, {-3.0f, 0.0f}, {NAN, 0.0f}};
  for (const auto& [frame, x] : cases) {
    scene_.SetFrame(frame);
    EXPECT_FLOAT_EQ(RigX(), x) << frame;
    PVRTMATRIXf world;
    scene_.GetWorldMatrix(world, scene_.pNode[0]);  // every track read at the clamped frame
    EXPECT_TRUE(std::isfinite(world.f[12]));
  }
  scene_.SetFrame(0.0f);
  scene_.SetBlendFrame(9.0f, 0.5f);
  EXPECT_FLOAT_EQ(RigX(), 2.0f);  // blended with the last frame, not past it
}

TEST_F(PodAnimationTest, OnlyTheFirstBlendFrameAfterSetFrameCounts) {
  Load(3);
  scene_.SetFrame(0.0f);
  scene_.SetBlendFrame(2.0f, 0.5f);
  EXPECT_FLOAT_EQ(RigX(), 2.0f);
  scene_.SetBlendFrame(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(RigX(), 2.0f);
  scene_.SetFrame(0.0f);
  EXPECT_FLOAT_EQ(RigX(), 0.0f);
  scene_.SetBlendFrame(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(RigX(), 1.0f);
}

TEST_F(PodAnimationTest, CachedAndUncachedWorldMatricesAgree) {
  Load(3);
  for (float frame : {0.0f, 1.5f, 0.25f, 2.0f, 1.5f, 0.0f}) {
    scene_.SetFrame(frame);
    for (const SPODNode& node : scene_.pNode) {
      PVRTMATRIXf cached, uncached;
      scene_.GetWorldMatrix(cached, node);
      scene_.GetWorldMatrixNoCache(uncached, node);
      EXPECT_EQ(std::memcmp(&cached, &uncached, sizeof(cached)), 0) << node.pszName << " at " << frame;
    }
  }
  // The child follows its parent: at frame 2 the rig is at x = 4 and turned half a turn about y.
  scene_.SetFrame(2.0f);
  PVRTMATRIXf world;
  scene_.GetWorldMatrix(world, scene_.pNode[0]);
  EXPECT_NEAR(world.f[12], 3.0f, 1e-5f);
}

TEST_F(PodAnimationTest, SceneWithoutFramesEvaluatesFrameZero) {
  Load(0);
  scene_.SetFrame(5.5f);
  EXPECT_EQ(scene_.GetFrame(), 0.0f);
  PVRTMATRIXf world;
  scene_.GetWorldMatrix(world, scene_.pNode[0]);
  EXPECT_FLOAT_EQ(world.f[12], 1.0f);
}

TEST_F(PodAnimationTest, LongestTimelineClampsWithoutOverflow) {
  Load(0xFFFFFFFFu);
  scene_.SetFrame(1e30f);
  EXPECT_EQ(scene_.GetFrame(), 4294967294.0f);
  PVRTMATRIXf world;
  scene_.GetWorldMatrix(world, scene_.pNode[0]);
  EXPECT_FLOAT_EQ(world.f[12], 1.0f);
}

TEST_F(PodAnimationTest, BoneWorldMatrixMovesTheMeshWithTheBone) {
  Load(3);
  scene_.SetFrame(1.0f);
  PVRTMATRIXf bone;
  scene_.GetBoneWorldMatrix(bone, scene_.pNode[2], scene_.pNode[4]);
  // The mesh node (cam2 here, still at y = 3) carried by the mover's rise of 5 since frame 0.
  EXPECT_NEAR(bone.f[12], 0.0f, 1e-5f);
  EXPECT_NEAR(bone.f[13], 8.0f, 1e-5f);
  EXPECT_EQ(scene_.GetFrame(), 1.0f);  // the frame is restored
}

TEST_F(PodAnimationTest, CamerasFromTheirNodesAndTargets) {
  Load(3);
  scene_.SetFrame(0.0f);
  PVRTVECTOR3f from, to, up;
  EXPECT_FLOAT_EQ(scene_.GetCamera(from, to, up, 1), 0.5f);
  EXPECT_FLOAT_EQ(from.y, 3.0f);
  // Still node: to = from − the second row, up = −(third row).
  EXPECT_FLOAT_EQ(to.y, 2.0f);
  EXPECT_FLOAT_EQ(up.z, -1.0f);
  scene_.GetCameraPos(from, to, 0);
  EXPECT_FLOAT_EQ(from.z, 10.0f);
  EXPECT_FLOAT_EQ(to.x, 1.0f);  // the target node's world position
  scene_.SetFrame(1.5f);
  EXPECT_FLOAT_EQ(scene_.GetCameraFOV(1), 0.8f);
  scene_.SetBlendFrame(0.0f, 0.5f);
  EXPECT_FLOAT_EQ(scene_.GetCameraFOV(1), 0.65f);
  EXPECT_EQ(scene_.GetCamera(from, to, up, 2), 0.0f);  // no such camera
  EXPECT_EQ(scene_.CameraNodeIndex(2), -1);
}

}  // namespace
