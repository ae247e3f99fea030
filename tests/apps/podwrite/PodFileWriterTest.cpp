// podwrite: generated geometry, the POD writer and the model source form, checked by a structural
// walk (PodStructure.h); inconsistent scenes are refused; every model of the built pack passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "apps/assettext/AssetSource.h"
#include "apps/podwrite/PodFileWriter.h"
#include "apps/podwrite/PodGeometry.h"
#include "apps/podwrite/PodSource.h"
#include "tests/apps/podwrite/PodStructure.h"

namespace {

using pod_test::Block;

// A scene of one mesh node showing `mesh`.
PodScene OneMesh(PodMesh mesh) {
  // Every index in this scene is valid, so the writer accepts it as it stands and a test can break
  // one thing at a time.
  PodScene scene;
  scene.meshes.push_back(std::move(mesh));
  scene.textures.push_back("t.png");
  PodMaterial material;
  material.name = "m_NoMip";
  material.texture = 0;
  scene.materials.push_back(material);
  PodNode node;
  node.name = "mesh";
  node.object = 0;
  node.material = 0;
  scene.nodes.push_back(node);
  // Tells the writer how many nodes at the front of the list show meshes; the nodes after them are
  // taken as cameras, then plain nodes. It must be kept in step with the node list.
  scene.mesh_nodes = 1;
  return scene;
}

PodNode Node(const std::string& name, int32_t object) {
  PodNode node;
  node.name = name;
  node.object = object;
  return node;
}

// Failures are recorded without stopping, since a function that returns a value cannot use ASSERT.
// The walk checks the bytes just written, and its scene block is handed back for closer checks.
Block WriteAndWalk(const PodScene& scene) {
  std::string bytes;
  std::string error;
  Block walked;
  EXPECT_TRUE(PodFileWriter::Write(scene, bytes, error)) << error;
  EXPECT_TRUE(pod_test::CheckFile(bytes, walked, error)) << error;
  return walked;
}

// Round shapes repeat the vertices at their seam, so a ring of 6 slices has 7. The sphere of 4
// bands and 6 slices has 5 * 7 = 35 vertices and 48 faces. A box has 24 vertices because its
// corners are not shared between sides, whose normals differ. The clamped sphere asks for 0 bands
// and 1 slice and gets 2 and 3.
TEST(PodGeometryTest, EveryShapeWalksWithUnitNormalsAndExpectedCounts) {
  const struct {
    const char* name;
    PodMesh mesh;
    uint32_t vertices;
    uint32_t faces;
  } cases[] = {
      {"box", PodGeometry::Box({1, 2, 3}), 24, 12},
      {"sphere", PodGeometry::UvSphere(0.5f, 4, 6), 5 * 7, 4 * 6 * 2},
      {"cylinder", PodGeometry::Cylinder(0.1f, 2, 8, 0), 2 * 9, 8 * 2},
      {"grid", PodGeometry::NetGrid(7, 2, 3, 2), 4 * 3, 3 * 2 * 2},
      {"disc", PodGeometry::Disc(1, 10), 1 + 11, 10},
      {"clamped sphere", PodGeometry::UvSphere(1, 0, 1), 3 * 4, 2 * 3 * 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.mesh.VertexCount(), c.vertices);
    EXPECT_EQ(c.mesh.indices.size(), c.faces * 3);
    for (std::size_t v = 0; v < c.mesh.vertices.size(); v += PodMesh::kFloatsPerVertex) {
      // The normal follows the three position floats of a vertex.
      const float* n = &c.mesh.vertices[v + 3];
      // Compares the squared length, which is 1 exactly when the length is, so no root is needed.
      EXPECT_NEAR(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 1.0f, 1e-4f);
    }
    const Block scene = WriteAndWalk(OneMesh(c.mesh));
    // The counts in the written file must match too: 6000 holds the vertices and 6001 the faces of
    // the mesh block 2012.
    EXPECT_EQ(scene.Child(2012)->Child(6000)->U32(), c.vertices);
    EXPECT_EQ(scene.Child(2012)->Child(6001)->U32(), c.faces);
  }
}

TEST(PodGeometryTest, BoxSpansItsSize) {
  const PodMesh box = PodGeometry::Box({1, 2, 3});
  for (int axis = 0; axis < 3; ++axis) {
    // Starting both at 0 is sound because the box reaches to either side of the origin; a box
    // lying wholly on one side would fail the symmetry check below.
    float low = 0;
    float high = 0;
    for (std::size_t v = 0; v < box.vertices.size(); v += PodMesh::kFloatsPerVertex) {
      low = std::min(low, box.vertices[v + static_cast<std::size_t>(axis)]);
      high = std::max(high, box.vertices[v + static_cast<std::size_t>(axis)]);
    }
    // The sizes 1, 2 and 3 were chosen to equal axis + 1, so exchanged axes fail.
    EXPECT_FLOAT_EQ(high - low, static_cast<float>(axis + 1));
    EXPECT_FLOAT_EQ(high, -low);
  }
}

TEST(PodFileWriterTest, WritesTheVersionBlockFirstAndInterleavedDataBeforeItsAttributes) {
  std::string bytes;
  std::string error;
  ASSERT_TRUE(PodFileWriter::Write(OneMesh(PodGeometry::Box({1, 1, 1})), bytes, error)) << error;
  // 8 bytes of tag and length, then the 11 bytes of the version text; the copies and comparison
  // below need them all.
  ASSERT_GE(bytes.size(), 19u);
  uint32_t marker[2];
  std::memcpy(marker, bytes.data(), 8);
  EXPECT_EQ(marker[0], 1000u);
  EXPECT_EQ(marker[1], 11u);
  // Ten characters and the terminating zero, which the length of 11 counts.
  EXPECT_EQ(std::memcmp(bytes.data() + 8, "AB.POD.2.0", 11), 0);
  std::vector<Block> top;
  ASSERT_TRUE(pod_test::Walker(bytes).Walk(top, error)) << error;
  // The scene is the second top-level block, after the version.
  const Block& mesh = *top[1].Child(2012);
  std::vector<uint32_t> order;
  for (const Block& child : mesh.children) order.push_back(child.tag);
  // A tag that is absent gets the position past the end, so a mesh without its interleaved data
  // fails the comparison below.
  const auto position = [&](uint32_t tag) {
    return std::find(order.begin(), order.end(), tag) - order.begin();
  };
  EXPECT_LT(position(6014), position(6006));
  EXPECT_EQ(mesh.Child(6006)->Child(9003)->U32(), 0u);  // offsets into the vertex, not arrays
  EXPECT_EQ(mesh.Child(6007)->Child(9003)->U32(), 12u);
  // Positions and normals take three floats each, so the third attribute starts at 6 * 4 = 24
  // bytes.
  EXPECT_EQ(mesh.Child(6010)->Child(9003)->U32(), 24u);
}

TEST(PodFileWriterTest, InconsistentScenesAreRefused) {
  const struct {
    const char* name;
    // Changes a valid scene in one respect. The first row's index of 24 is one past the last of
    // the box's 24 vertices, and the parent cycle is the shortest possible, a node that is its own
    // parent.
    std::function<void(PodScene&)> spoil;
    const char* problem;
  } cases[] = {
      {"index past the vertices", [](PodScene& s) { s.meshes[0].indices[0] = 24; }, "index past"},
      {"partial triangle", [](PodScene& s) { s.meshes[0].indices.pop_back(); }, "whole triangles"},
      {"partial vertex", [](PodScene& s) { s.meshes[0].vertices.pop_back(); }, "whole number of vertices"},
      {"track without frames",
       [](PodScene& s) {
         // One position, but the scene has not been given a number of frames to play it over.
         s.nodes[0].positions = {1, 2, 3};
       },
       "position track"},
      {"short rotation track",
       [](PodScene& s) {
         // Two frames need 8 floats, four for each rotation; this is enough for one.
         s.frames = 2;
         s.nodes[0].rotations = {0, 0, 0, 1};
       },
       "rotation track"},
      {"parent cycle", [](PodScene& s) { s.nodes[0].parent = 0; }, "cycle"},
      {"missing material", [](PodScene& s) { s.nodes[0].material = 3; }, "material index"},
      {"missing texture", [](PodScene& s) { s.materials[0].texture = 1; }, "texture index"},
      {"mesh node without its mesh", [](PodScene& s) { s.nodes[0].object = 1; }, "object index"},
      {"plain node with an object", [](PodScene& s) { s.nodes.push_back(Node("x", 0)); }, "plain node"},
      {"camera out of order",
       [](PodScene& s) {
         s.cameras.resize(1);
         // The first camera node has to show camera 0, so 1 is refused here.
         s.nodes.push_back(Node("c", 1));
       },
       "camera nodes"},
  };
  for (const auto& c : cases) {
    // Built anew for each case, so that damage from one does not carry into the next.
    PodScene scene = OneMesh(PodGeometry::Box({1, 1, 1}));
    c.spoil(scene);
    std::string bytes;
    std::string error;
    EXPECT_FALSE(PodFileWriter::Write(scene, bytes, error)) << c.name;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.name << ": " << error;
  }
}

TEST(PodSourceTest, BuildsOrderedNodesTracksAndCameras) {
  // The nodes are declared in a different order from the one the file needs, and the camera
  // targets head before that node appears, so names can be resolved only after the whole text has
  // been read.
  const char* source = R"(
frames 4
material skin_Transp_NoMip texture=skin.png opacity=0.5
material plain
mesh body box size=1,1,1
mesh head sphere radius=0.2
camera eye fov=0.7 near=0.5 far=90 target=head
node rig position=0,1,0
node eye_node camera=eye parent=rig
node body mesh=body material=skin_Transp_NoMip parent=rig
node head mesh=head material=plain parent=body
node skin_Transp_NoMip_uvAnimation
animate rig rotation spin axis=0,1,0 turns=1
animate head scale wave base=1,1,1 amplitude=0.1,0.1,0.1 cycles=1
animate eye_node position linear from=0,0,5 to=0,0,3
animate eye fov linear from=0.7 to=0.9
animate skin_Transp_NoMip_uvAnimation position wave base=0,0,0 amplitude=0.1,0,0
)";
  PodScene scene;
  std::string error;
  ASSERT_TRUE(PodSource::Parse(source, scene, error)) << error;
  ASSERT_EQ(scene.nodes.size(), 5u);
  // Mesh nodes come first, then camera nodes, then plain ones, and each group keeps its order from
  // the source.
  const std::vector<std::string> order{"body", "head", "eye_node", "rig", "skin_Transp_NoMip_uvAnimation"};
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(scene.nodes[i].name, order[i]);
  EXPECT_EQ(scene.mesh_nodes, 2u);
  EXPECT_EQ(scene.nodes[0].parent, 3);  // body under rig, which moved behind the camera
  EXPECT_EQ(scene.nodes[1].parent, 0);
  // The target is the index after reordering: head is node 1, though it was declared fourth.
  EXPECT_EQ(scene.cameras[0].target, 1);
  EXPECT_EQ(scene.textures, std::vector<std::string>{"skin.png"});
  // A material without a texture gets -1 rather than an index.
  EXPECT_EQ(scene.materials[1].texture, -1);
  // Four frames of four floats each.
  EXPECT_EQ(scene.nodes[3].rotations.size(), 16u);
  // Frame 1 of 4 is a quarter turn about y: (0, sin 45 degrees, 0, cos 45 degrees).
  EXPECT_NEAR(scene.nodes[3].rotations[5], std::sqrt(0.5f), 1e-6f);
  // Frame 1 occupies floats 4 to 7, so its y is at 5 and its w at 7. A spin divides the turn by
  // the 4 frames, not by the 3 steps between them, so the last frame stops at 270 degrees and does
  // not repeat the first.
  EXPECT_NEAR(scene.nodes[3].rotations[7], std::sqrt(0.5f), 1e-6f);
  // A linear curve, unlike a spin, reaches its end value on the last frame.
  EXPECT_EQ(scene.nodes[2].positions.back(), 3.0f);
  EXPECT_FLOAT_EQ(scene.cameras[0].animated_fov.back(), 0.9f);
  const Block walked = WriteAndWalk(scene);
  // Node 1 is head, the one with the animated scale; the record comes to 112 bytes.
  EXPECT_EQ(walked.Child(2013, 1)->Child(5009)->payload.size(), 4u * 7 * 4);  // 7-float scale records
  EXPECT_EQ(walked.Child(2013, 3)->Child(5012)->U32(), 2u);                   // rotation flag only
}

TEST(PodSourceTest, MistakesNameTheirLine) {
  const struct {
    const char* text;
    // Matched as part of the error, so the line number is checked just in the rows that spell it
    // out.
    const char* problem;
  } cases[] = {
      {"mesh a box size=1,1\n", "line 1: size is not 3 numbers"},
      {"mesh a box colour=1\n", "unknown setting \"colour\""},
      {"mesh a cone\n", "unknown shape cone"},
      {"node a parent=b\n", "no such parent node b"},
      {"node a mesh=m\n", "no such mesh m"},
      {"node a\nanimate a position linear from=0,0,0 to=1,1,1\n", "line 2: animation needs a frame count"},
      {"frames 2\nnode a\nanimate a position bounce\n", "unknown curve bounce"},
      {"frames 2\nanimate ghost position linear from=0,0,0 to=1,1,1\n", "no such node ghost"},
      {"frames x\n", "bad value for frames"},
      {"teapot t\n", "unknown statement teapot"},
      {"node a\nnode a\n", "declared twice"},
      {"mesh m box\ncamera c\nnode a mesh=m camera=c\n", "line 3: node a shows a mesh or a camera, not both"},
  };
  for (const auto& c : cases) {
    PodScene scene;
    std::string error;
    EXPECT_FALSE(PodSource::Parse(c.text, scene, error)) << c.text;
    EXPECT_NE(error.find(c.problem), std::string::npos) << c.text << " gave " << error;
  }
}

TEST(PodBundleTest, EveryModelOfThePackPassesTheWalk) {
  const std::filesystem::path models = TEST_BINARY_DIR "/asset_stage/pack/levels/models";
  std::size_t seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(models)) {
    // Textures share the directory with the models and are passed over.
    if (entry.path().extension() != ".pod") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::string bytes;
    std::string error;
    Block scene;
    ASSERT_TRUE(AssetSource::ReadFile(entry.path().string(), bytes, error)) << error;
    EXPECT_TRUE(pod_test::CheckFile(bytes, scene, error)) << error;
    // Every texture a model names lies beside it.
    for (std::size_t t = 0; t < scene.Count(2014); ++t) {
      const std::string& name = scene.Child(2014, t)->Child(4000)->payload;
      // The payload includes its terminating zero. Going through c_str() cuts it off, as a path
      // with a zero byte inside would not match the file.
      EXPECT_TRUE(std::filesystem::exists(models / std::string(name.c_str()))) << name;
    }
    ++seen;
  }
  // An exact count, so an empty directory cannot pass unnoticed; adding or removing a model means
  // changing it.
  EXPECT_EQ(seen, 6u);
}

}  // namespace
