// podwrite's files read back to the scene that was written: a generated scene with every feature
// the writer has, and every model of the asset pack's sources. Also interleaving and
// de-interleaving round trips over the same meshes.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>

#include "apps/assettext/AssetSource.h"
#include "apps/podwrite/PodFileWriter.h"
#include "apps/podwrite/PodGeometry.h"
#include "apps/podwrite/PodSource.h"
#include "framework/GameCore3D/scene/CPVRTModelPOD.h"
#include "framework/GameCore3D/scene/PVRTModelPODTools.h"
#include "tests/framework/GameCore3D/PodTestFile.h"

namespace {

// A PodScene, built in code or parsed from a .model file, is written to bytes, read back through
// the in-memory file system and compared part by part. ExpectSameScene walks the records and hands
// meshes and node tracks to their own helpers. Floats are compared for exact equality, since the
// values should pass through unchanged. RoundTrip then toggles the interleaving of the read meshes
// twice, which alters them, so the comparison has to come first. An ASSERT inside a helper leaves
// only that helper, and its caller carries on.
std::vector<float> Floats(const uint8_t* bytes, std::size_t count, std::size_t stride, std::size_t width) {
  std::vector<float> values;
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t c = 0; c < width; ++c) {
      float value = 0.0f;
      // Copied bytewise because the source is a byte buffer with no promise of float alignment.
      // With stride 32 and width 3, starting at byte 12, this picks bytes 12 to 23 of the first
      // vertex, then 44 to 55 of the second.
      std::memcpy(&value, bytes + i * stride + c * 4, 4);
      values.push_back(value);
    }
  }
  return values;
}

void ExpectSameMesh(const PodMesh& written, const SPODMesh& read) {
  // The asserts here guard the accesses after them: a wrong size stops this helper before it
  // indexes anything that may not exist.
  ASSERT_EQ(read.nNumVertex, written.VertexCount());
  EXPECT_EQ(read.nNumFaces * 3, written.indices.size());
  // The written vertices are a flat list of floats, the read block is bytes, hence the factor of
  // four.
  ASSERT_EQ(read.pInterleaved.size(), written.vertices.size() * 4);
  // A width of 1 with a stride of 4 reads the block as one plain run of floats, whatever
  // attributes they belong to.
  EXPECT_EQ(Floats(read.pInterleaved.data(), written.vertices.size(), 4, 1), written.vertices);
  EXPECT_EQ(read.sVertex.nOffset, 0u);
  // The writer's vertex is position (12 bytes), normal (12) and texture coordinate (8), which puts
  // the normal at 12 and the coordinate at 24.
  EXPECT_EQ(read.sNormals.nOffset, 12u);
  ASSERT_EQ(read.nNumUVW, 1u);
  EXPECT_EQ(read.psUVW[0].nOffset, 24u);
  EXPECT_EQ(read.psUVW[0].n, 2u);
  // Two bytes per index; the copy below relies on the host storing 16-bit values in the file's
  // byte order.
  std::vector<uint16_t> indices(read.sFaces.pData.size() / 2);
  std::memcpy(indices.data(), read.sFaces.pData.data(), read.sFaces.pData.size());
  EXPECT_EQ(indices, written.indices);
}

// Compares one node track. The written side has as many floats per key as its still value, while
// the reader may store more, so read_width is passed separately: scales are written as 3 floats
// and read as 7.
void ExpectTrack(const std::vector<float>& written_track, const std::vector<float>& written_still,
                 const std::vector<float>& read, std::size_t read_width) {
  if (written_track.empty()) {
    // The still value, padded the way the reader stores still scales.
    ASSERT_GE(read.size(), written_still.size());
    // Only the leading floats are compared, so a still scale of 3 matches the first 3 of the 7
    // stored.
    EXPECT_EQ(
        std::vector<float>(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(written_still.size())),
        written_still);
    return;
  }
  const std::size_t width = written_still.size();
  // Compares the number of keys, not of floats: nine written scale floats are 9 / 3 = 3 keys, and
  // 21 read floats are 21 / 7 = 3.
  ASSERT_EQ(read.size() / read_width, written_track.size() / width);
  for (std::size_t frame = 0; frame < read.size() / read_width; ++frame) {
    // Runs over the written width, leaving the four extra floats of a scale key unchecked.
    for (std::size_t c = 0; c < width; ++c)
      EXPECT_EQ(read[frame * read_width + c], written_track[frame * width + c]);
  }
}

// Each count is asserted before its loop, because the loops run to the written count and index the
// read arrays with it.
void ExpectSameScene(const PodScene& written, const CPVRTModelPOD& read) {
  EXPECT_EQ(read.nNumFrame, written.frames);
  EXPECT_EQ(std::vector<float>(read.pfColourBackground, read.pfColourBackground + 3),
            std::vector<float>(written.background.begin(), written.background.end()));
  ASSERT_EQ(read.nNumMesh, written.meshes.size());
  for (std::size_t i = 0; i < written.meshes.size(); ++i) ExpectSameMesh(written.meshes[i], read.pMesh[i]);
  ASSERT_EQ(read.nNumTexture, written.textures.size());
  for (std::size_t i = 0; i < written.textures.size(); ++i)
    EXPECT_EQ(read.pTexture[i].pszName, written.textures[i]);
  ASSERT_EQ(read.nNumMaterial, written.materials.size());
  for (std::size_t i = 0; i < written.materials.size(); ++i) {
    EXPECT_EQ(read.pMaterial[i].pszName, written.materials[i].name);
    EXPECT_EQ(read.pMaterial[i].nIdxTexDiffuse, written.materials[i].texture);
    EXPECT_EQ(read.pMaterial[i].fMatOpacity, written.materials[i].opacity);
    EXPECT_EQ(read.pMaterial[i].pfMatDiffuse[1], written.materials[i].diffuse[1]);
  }
  ASSERT_EQ(read.nNumCamera, written.cameras.size());
  for (std::size_t i = 0; i < written.cameras.size(); ++i) {
    EXPECT_EQ(read.pCamera[i].nIdxTarget, written.cameras[i].target);
    EXPECT_EQ(read.pCamera[i].fFOV, written.cameras[i].fov);
    EXPECT_EQ(read.pCamera[i].fNear, written.cameras[i].near_plane);
    EXPECT_EQ(read.pCamera[i].fFar, written.cameras[i].far_plane);
    EXPECT_EQ(read.pCamera[i].pfAnimFOV, written.cameras[i].animated_fov);
  }
  EXPECT_EQ(read.nNumMeshNode, written.mesh_nodes);
  EXPECT_EQ(read.nNumLight, 0u);
  ASSERT_EQ(read.nNumNode, written.nodes.size());
  for (std::size_t i = 0; i < written.nodes.size(); ++i) {
    const PodNode& node = written.nodes[i];
    // Adds the node's name to failures reported from ExpectTrack, whose own line numbers are the
    // same for all nodes.
    SCOPED_TRACE(node.name);
    EXPECT_EQ(read.pNode[i].pszName, node.name);
    EXPECT_EQ(read.pNode[i].nIdx, node.object);
    EXPECT_EQ(read.pNode[i].nIdxMaterial, node.material);
    EXPECT_EQ(read.pNode[i].nIdxParent, node.parent);
    ExpectTrack(node.positions, {node.position.begin(), node.position.end()}, read.pNode[i].pfAnimPosition,
                3);
    ExpectTrack(node.rotations, {node.rotation.begin(), node.rotation.end()}, read.pNode[i].pfAnimRotation,
                4);
    ExpectTrack(node.scales, {node.scale.begin(), node.scale.end()}, read.pNode[i].pfAnimScale, 7);
  }
}

class PodRoundTripTest : public pod_test::PodFileTest {
 protected:
  void RoundTrip(const PodScene& written) {
    std::string bytes;
    std::string error;
    ASSERT_TRUE(PodFileWriter::Write(written, bytes, error)) << error;
    // A new model for each call, so nothing read from an earlier scene can satisfy the comparison.
    CPVRTModelPOD read;
    ASSERT_EQ(read.ReadFromFile(-1, Serve(bytes).c_str()), 0);
    ExpectSameScene(written, read);
    // De-interleaving and interleaving again gives the written block back.
    for (SPODMesh& mesh : read.pMesh) {
      // A copy, not a reference: the next call empties pInterleaved.
      const std::vector<uint8_t> block = mesh.pInterleaved;
      PVRTModelPODToggleInterleaved(-1, mesh);
      EXPECT_TRUE(mesh.pInterleaved.empty());
      EXPECT_EQ(mesh.sNormals.pData.size(), mesh.nNumVertex * 12u);
      // The same normals seen two ways: tightly packed with a stride of 12, and in the saved block
      // at offset 12 with a stride of 32.
      EXPECT_EQ(Floats(mesh.sNormals.pData.data(), mesh.nNumVertex, 12, 3),
                Floats(block.data() + 12, mesh.nNumVertex, 32, 3));
      PVRTModelPODToggleInterleaved(-1, mesh);
      // Byte equality holds only if the attributes go back in their first order and without
      // padding between them.
      EXPECT_EQ(mesh.pInterleaved, block);
      EXPECT_EQ(mesh.psUVW[0].nOffset, 24u);
      EXPECT_EQ(mesh.sVertex.nStride, 32u);
    }
  }
};

TEST_F(PodRoundTripTest, GeneratedSceneWithTracksCamerasAndHierarchy) {
  PodScene scene;
  // Every track below needs three keys to match: 9 floats for positions and scales, 12 for
  // rotations, 3 for the field of view.
  scene.frames = 3;
  scene.background = {0.25f, 0.5f, 0.75f};
  scene.meshes = {PodGeometry::Box({1.0f, 2.0f, 3.0f}), PodGeometry::Disc(0.5f, 12)};
  scene.textures = {"box.png", "disc.png"};
  scene.materials.resize(2);
  scene.materials[0].name = "box_Transp_NoMip";
  scene.materials[0].texture = 0;
  scene.materials[0].opacity = 0.5f;
  scene.materials[1].name = "disc_Additive";
  scene.materials[1].texture = 1;
  scene.cameras.resize(2);
  scene.cameras[0].target = 0;
  scene.cameras[0].fov = 0.9f;
  scene.cameras[0].far_plane = 80.0f;
  scene.cameras[0].near_plane = 0.2f;
  scene.cameras[1].animated_fov = {0.7f, 0.8f, 0.9f};
  // Mesh nodes, then the camera nodes in camera order, then the rest.
  scene.nodes.resize(5);
  const char* names[] = {"box", "disc", "cam", "cam2", "rig"};
  // What an object index refers to depends on the node's place: 0 and 1 are meshes for the first
  // two nodes and cameras for the next two. The last node has no object.
  const int32_t objects[] = {0, 1, 0, 1, -1};
  for (std::size_t i = 0; i < 5; ++i) {
    scene.nodes[i].name = names[i];
    scene.nodes[i].object = objects[i];
  }
  scene.nodes[0].material = 0;
  scene.nodes[0].parent = 4;
  scene.nodes[0].positions = {0, 0, 0, 1, 0, 0, 2, 0, 0};
  scene.nodes[1].material = 1;
  scene.nodes[1].scales = {1, 1, 1, 2, 2, 2, 3, 3, 3};
  scene.nodes[2].parent = 4;
  scene.nodes[2].position = {0, 2, 10};
  // Quaternions in x, y, z, w order: no turn, a quarter turn about y, then a half turn.
  scene.nodes[4].rotations = {0, 0, 0, 1, 0, 0.7071f, 0, 0.7071f, 0, 1, 0, 0};
  // Must equal the number of leading mesh nodes, as this is what separates "disc" from "cam".
  scene.mesh_nodes = 2;
  RoundTrip(scene);
}

TEST_F(PodRoundTripTest, EveryModelOfThePackReadsBackAsWritten) {
  const std::filesystem::path models = std::filesystem::path(TEST_SOURCE_DIR) / "assets/levels/models";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(models)) {
    if (entry.path().extension() != ".model") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::string text;
    std::string error;
    // Declared inside the loop so that each model is parsed into an empty scene.
    PodScene scene;
    // A model that can't be read or parsed ends the whole test, whereas a mismatch inside
    // RoundTrip is recorded and the next model still runs.
    ASSERT_TRUE(AssetSource::ReadFile(entry.path().string(), text, error)) << error;
    ASSERT_TRUE(PodSource::Parse(text, scene, error)) << error;
    RoundTrip(scene);
    ++count;
  }
  // Without a minimum, a folder holding no models would let the test pass having compared nothing.
  EXPECT_GE(count, 6);
}

}  // namespace
