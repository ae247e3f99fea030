// The POD file grammar: versions, counts against blocks, skipped and copied blocks, the byte-order
// check, fixed point, the attribute forms, and a table of crafted files that each break one rule a
// reader must not trust (every one must fail cleanly and keep nothing).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "framework/GameCore3D/scene/CPVRTModelPOD.h"
#include "framework/GameCore3D/scene/PVRTModelPODTools.h"
#include "tests/framework/GameCore3D/PodTestFile.h"

namespace {

using pod_test::Craft;
using pod_test::CraftSpec;
using pod_test::PodBytes;

// A test fills in a CraftSpec, changes the fields it is about, and Read turns it into bytes,
// serves them from memory and parses them into scene_, where the result is inspected. ReadFromFile
// gives 0 for success and 1 for failure. The hardening suite at the end derives from this fixture
// and applies one mutation per case to the default spec. It therefore depends on the unmodified
// spec loading: if that stopped working, each hardening case would fail to load for the wrong
// reason and still pass. The two PodDataTypes tests need no file.
class PodReaderTest : public pod_test::PodFileTest {
 protected:
  // Uses the default file name, so a second Read in one test replaces the earlier file, and the
  // result goes into the same scene_ object.
  int Read(const CraftSpec& spec) { return scene_.ReadFromFile(-1, Serve(Craft(spec)).c_str()); }
  CPVRTModelPOD scene_;
};

TEST_F(PodReaderTest, CraftedSceneReadsEveryKindOfRecord) {
  ASSERT_EQ(Read(CraftSpec()), 0);
  EXPECT_EQ(scene_.nNumCamera, 1u);
  EXPECT_EQ(scene_.nNumLight, 1u);
  EXPECT_EQ(scene_.nNumNode, 4u);
  EXPECT_EQ(scene_.nNumFrame, 2u);
  EXPECT_FLOAT_EQ(scene_.pfColourAmbient[2], 0.6f);
  EXPECT_EQ(scene_.pNode[3].pszName, "bone");
  EXPECT_EQ(scene_.pNode[2].nIdxParent, 3);
  EXPECT_EQ(scene_.pTexture[0].pszName, "box.png");
  EXPECT_EQ(scene_.pMaterial[0].pszName, "box_Transp");
  EXPECT_EQ(scene_.pMaterial[0].pszEffectName, "Effect");
  EXPECT_FLOAT_EQ(scene_.pMaterial[0].fMatOpacity, 0.5f);
  EXPECT_EQ(scene_.pCamera[0].pfAnimFOV.size(), 2u);
  const SPODMesh& mesh = scene_.pMesh[0];
  // Three vertices of 36 bytes: eight floats take 32, then the bone index byte and three padding
  // bytes.
  EXPECT_EQ(mesh.pInterleaved.size(), 3u * 36u);
  EXPECT_EQ(mesh.sBoneBatches.nBatchCnt, 1u);
  // The single batch refers to bones by node index, and node 3 is "bone".
  EXPECT_EQ(mesh.sBoneBatches.pnBatches[0], 3);
  // Still values without tracks become one-element tracks; the bone's track keeps its flag.
  EXPECT_EQ(scene_.pNode[0].pfAnimPosition.size(), 3u);
  // WriteNode emits a position but no rotation or scale, so these two are the reader's defaults:
  // the identity quaternion, and three unit factors followed by four zeros.
  EXPECT_EQ(scene_.pNode[0].pfAnimRotation, (std::vector<float>{0, 0, 0, 1}));
  EXPECT_EQ(scene_.pNode[0].pfAnimScale, (std::vector<float>{1, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(scene_.pNode[0].nAnimFlags, 0u);
  EXPECT_EQ(scene_.pNode[3].nAnimFlags, static_cast<uint32_t>(ePODHasPositionAni));
}

TEST_F(PodReaderTest, InterleavedAttributesArriveAsOffsets) {
  ASSERT_EQ(Read(CraftSpec()), 0);
  const SPODMesh& mesh = scene_.pMesh[0];
  // With interleaving the attribute owns no bytes; its nOffset is the position inside each vertex
  // of pInterleaved.
  EXPECT_TRUE(mesh.sVertex.pData.empty());
  EXPECT_EQ(mesh.sVertex.nOffset, 0u);
  EXPECT_EQ(mesh.sNormals.nOffset, 12u);
  EXPECT_EQ(mesh.psUVW[0].nOffset, 24u);
  // Position (12) + normal (12) + texture coordinate (8) = 32, where the bone index byte starts.
  EXPECT_EQ(mesh.sBoneIdx.nOffset, 32u);
  EXPECT_EQ(mesh.sVertex.nStride, 36u);
  // The faces are always a separate array.
  EXPECT_EQ(mesh.sFaces.pData.size(), 6u);
}

TEST_F(PodReaderTest, OnlyTheElevenByteVersionPasses) {
  CraftSpec spec;
  // "AB.POD.2.0" has ten characters, so eleven bytes include its terminator. Twelve adds a second
  // zero and ten drops the only one; both must be refused.
  spec.version_length = 12;  // the right text with one more zero
  EXPECT_EQ(Read(spec), 1);
  spec.version_length = 10;
  EXPECT_EQ(Read(spec), 1);
  // Puts the length back to eleven so that only the text is wrong in the last case.
  spec = CraftSpec();
  spec.version_text = "AB.POD.1.0";
  EXPECT_EQ(Read(spec), 1);
}

TEST_F(PodReaderTest, SwappedFirstMarkerPrintsTheByteOrderMessage) {
  CraftSpec spec;
  spec.swapped_first_marker = true;
  // The comparison below is exact, so anything else the reader printed to stderr during this call
  // would fail the test too.
  testing::internal::CaptureStderr();
  EXPECT_EQ(Read(spec), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error: Endianness mismatch between the .pod file and the platform.\n");
}

TEST_F(PodReaderTest, UnknownTagsAndHistoryBlocksAreSkipped) {
  CraftSpec spec;
  // Six bytes is not a multiple of four, so skipping has to follow the stated length. The second
  // block carries a tag that has a meaning after the scene, here placed inside it.
  spec.unknown_scene_block = PodBytes().Raw(2999, "abcdef").U32(1002, 7).bytes;
  // This block comes just before the bone's track. Skipping anything but its nine bytes would
  // misread what follows, which the track size check at the end would show.
  spec.unknown_node_block = PodBytes().Raw(5999, std::string(9, 'x')).bytes;
  spec.trailing_blocks = PodBytes().Text(1002, "options").Text(1003, "history").Raw(4242, "zz").bytes;
  ASSERT_EQ(Read(spec), 0);
  EXPECT_EQ(scene_.pNode[3].pfAnimPosition.size(), 6u);
}

TEST_F(PodReaderTest, ExportOptionsAndHistoryAreCopiedUpToTheBufferSize) {
  CraftSpec spec;
  spec.trailing_blocks = PodBytes().Text(1002, "options").Text(1003, "a long history").bytes;
  char options[32] = {};
  // Shorter than the text on purpose: six bytes hold "a long" and leave no room for a terminator.
  char history[6] = {};
  ASSERT_EQ(
      scene_.ReadFromFile(-1, Serve(Craft(spec)).c_str(), options, sizeof(options), history, sizeof(history)),
      0);
  EXPECT_STREQ(options, "options");
  // Built with an explicit length because the full buffer has no terminating zero; a C-string
  // comparison would run past its end.
  EXPECT_EQ(std::string(history, sizeof(history)), "a long");
}

TEST_F(PodReaderTest, FixedPointSceneIsConvertedToFloatsOnce) {
  CraftSpec spec;
  // Only the bone track is given fixed-point bits. The other floats in the file keep ordinary
  // float bits, so their converted values are not checked.
  spec.flags = PVRTMODELPODSF_FIXED;
  // 16.16 values stored in the float slots: 2.0 and 0.5.
  spec.bone_track = {std::bit_cast<float>(0x20000), 0, 0, std::bit_cast<float>(0x8000), 0, 0};
  ASSERT_EQ(Read(spec), 0);
  // The cleared flag is what makes the explicit toggle further down do nothing. Were it still set,
  // the 2.0 would be converted again.
  EXPECT_EQ(scene_.nFlags & PVRTMODELPODSF_FIXED, 0u);
  EXPECT_FLOAT_EQ(scene_.pNode[3].pfAnimPosition[0], 2.0f);
  EXPECT_FLOAT_EQ(scene_.pNode[3].pfAnimPosition[3], 0.5f);
  PVRTModelPODToggleFixedPoint(scene_);  // the flag is clear: nothing changes a second time
  EXPECT_FLOAT_EQ(scene_.pNode[3].pfAnimPosition[0], 2.0f);
  // Still values the file left out read as their defaults, not as reinterpreted floats.
  EXPECT_EQ(scene_.pNode[0].pfAnimRotation, (std::vector<float>{0, 0, 0, 1}));
  EXPECT_EQ(scene_.pNode[0].pfAnimScale, (std::vector<float>{1, 1, 1, 0, 0, 0, 0}));
}

// SetUp has registered the "mem" driver, so what fails here is the lookup of the file and not the
// prefix.
TEST_F(PodReaderTest, MissingFileFails) { EXPECT_EQ(scene_.ReadFromFile(-1, "mem:absent.pod"), 1); }

TEST(PodDataTypes, ComponentCountTable) {
  // Indexed by the numeric value of the enum, so the order matters. Values 4 to 7 give four
  // components, 8 gives three, and 0, 15 and 16 give none.
  const unsigned expected[] = {0, 1, 1, 1, 4, 4, 4, 4, 3, 1, 1, 1, 1, 1, 1, 0, 0};
  for (unsigned type = 0; type < std::size(expected); ++type) {
    EXPECT_EQ(PVRTModelPODDataTypeComponentCount(static_cast<EPVRTDataType>(type)), expected[type]) << type;
  }
}

TEST(PodDataTypes, IndexCountsWithAndWithoutStrips) {
  SPODMesh mesh;
  mesh.nNumFaces = 5;
  // Without strips each face is a triangle: 5 * 3 = 15.
  EXPECT_EQ(PVRTModelPODCountIndices(mesh), 15u);
  mesh.nNumStrips = 2;
  mesh.pnStripLength = {3, 1};
  // Strip lengths count triangles, and a strip of n triangles takes n + 2 indices: (3 + 2) + (1 +
  // 2) = 8. The face count of 5 no longer plays a part.
  EXPECT_EQ(PVRTModelPODCountIndices(mesh), 8u);
}

// One crafted file per rule; each must fail and leave the scene empty.
struct HardeningCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and made of letters,
  // digits or underscores.
  const char* name;
  std::function<void(CraftSpec&)> spoil;
};

class PodHardeningTest : public PodReaderTest, public testing::WithParamInterface<HardeningCase> {};

TEST_P(PodHardeningTest, FailsCleanlyAndKeepsNothing) {
  CraftSpec spec;
  GetParam().spoil(spec);
  EXPECT_EQ(Read(spec), 1);
  // scene_ starts empty, so these checks catch records that were stored before the broken rule was
  // reached and then left behind.
  EXPECT_EQ(scene_.nNumNode, 0u);
  EXPECT_TRUE(scene_.pNode.empty());
  EXPECT_TRUE(scene_.pMesh.empty());
  EXPECT_TRUE(scene_.pCamera.empty());
}

// Each entry should break one rule and leave the rest of the file valid, or another check could
// hide the one meant. Some values are chosen for their arithmetic: a position at offset 28 ends at
// 40, beyond the stride of 36, and 0x80000000 vertices of 36 bytes wrap to 0 in 32 bits.
const HardeningCase kHardeningCases[] = {
    {"CameraCountAboveBlocks", [](CraftSpec& s) { s.camera_count = 2; }},
    {"CameraBlockBeyondCount", [](CraftSpec& s) { s.camera_blocks = 2; }},
    {"CameraBlockBeforeCount", [](CraftSpec& s) { s.camera_block_before_count = true; }},
    {"CountBeyondFileSize", [](CraftSpec& s) { s.camera_count = 0x10000000; }},
    {"UvwBlockBeyondCount", [](CraftSpec& s) { s.uvw_blocks = 2; }},
    {"UvwBlockBeforeCount", [](CraftSpec& s) { s.uvw_block_before_count = true; }},
    {"UvwBlocksBelowCount", [](CraftSpec& s) { s.uvw_count = 2; }},
    {"AttributeOffsetOutsideStride", [](CraftSpec& s) { s.position_offset = 28; }},
    {"StrideShorterThanAttribute", [](CraftSpec& s) { s.stride = 8; }},
    {"InterleavedBlockShort", [](CraftSpec& s) { s.interleaved_vertices = 2; }},
    {"VertexCountProductOverflows", [](CraftSpec& s) { s.vertex_count = 0x80000000u; }},
    {"SeparateArrayShort",
     [](CraftSpec& s) {
       // The position array then has 2 * 12 = 24 bytes where three vertices need 36.
       s.interleaved = false;
       s.separate_position_vertices = 2;
     }},
    {"FaceIndexBeyondVertices",
     [](CraftSpec& s) {
       // With three vertices the highest valid index is 2.
       s.indices = {0, 1, 3};
     }},
    {"FaceArrayShort", [](CraftSpec& s) { s.face_count = 2; }},
    {"StripLengthsBelowStripCount",
     [](CraftSpec& s) {
       s.strip_count = 2;
       s.strip_lengths = {1};
     }},
    {"StripIndicesBeyondFaceArray",
     [](CraftSpec& s) {
       s.strip_count = 1;
       // The n + 2 indices of this strip wrap to 1 in 32 bits, which would seem to fit in the
       // three indices present.
       s.strip_lengths = {0xFFFFFFFFu};
     }},
    {"NodeParentOutOfRange", [](CraftSpec& s) { s.camera_parent = 4; }},
    {"NodeParentNegative", [](CraftSpec& s) { s.camera_parent = -2; }},
    {"AncestorParentOutOfRange", [](CraftSpec& s) { s.bone_parent = 7; }},
    {"ParentCycleOnItself", [](CraftSpec& s) { s.bone_parent = 3; }},
    {"ParentCycleOfTwo", [](CraftSpec& s) { s.bone_parent = 2; }},
    {"NodeMaterialOutOfRange", [](CraftSpec& s) { s.box_material = 1; }},
    {"MeshNodeMeshOutOfRange", [](CraftSpec& s) { s.mesh_node_object = 1; }},
    {"LightNodeLightOutOfRange", [](CraftSpec& s) { s.light_node_object = 1; }},
    {"CameraNodeCameraOutOfRange", [](CraftSpec& s) { s.camera_node_object = -1; }},
    {"CameraTargetOutOfRange", [](CraftSpec& s) { s.camera_target = 4; }},
    {"LightTargetOutOfRange", [](CraftSpec& s) { s.light_target = 9; }},
    {"MaterialTextureOutOfRange", [](CraftSpec& s) { s.material_texture = 1; }},
    {"BatchBoneNodeOutOfRange", [](CraftSpec& s) { s.batches = {4}; }},
    {"BatchSizeAboveMaximum", [](CraftSpec& s) { s.batch_bone_counts = {2}; }},
    {"BatchArraysBelowBatchCount", [](CraftSpec& s) { s.batch_count = 2; }},
    {"BatchOffsetBeyondFaces", [](CraftSpec& s) { s.batch_offsets = {2}; }},
    {"VertexBoneIndexBeyondPalette",
     [](CraftSpec& s) {
       // The batch holds one bone, so 0 is the only valid palette index.
       s.bone_indices = {0, 1, 0};
     }},
    {"PositionTrackShorterThanFrames", [](CraftSpec& s) { s.frames = 3; }},
    {"CameraFovTrackShorterThanFrames", [](CraftSpec& s) { s.camera_animated_fov = {0.5f}; }},
    {"NodeNameUnterminated", [](CraftSpec& s) { s.node_name_terminated = false; }},
    {"TextureNameUnterminated", [](CraftSpec& s) { s.texture_name_terminated = false; }},
    {"MaterialNameUnterminated", [](CraftSpec& s) { s.material_name_terminated = false; }},
    {"EffectFileUnterminated", [](CraftSpec& s) { s.effect_file_terminated = false; }},
    {"EffectNameUnterminated", [](CraftSpec& s) { s.effect_name_terminated = false; }},
    {"BlockLongerThanFile", [](CraftSpec& s) { s.trailing_blocks = PodBytes().Marker(4242, 100).bytes; }},
    {"ScalarBlockOfWrongLength",
     [](CraftSpec& s) { s.unknown_scene_block = PodBytes().Raw(2009, "abc").bytes; }},
    {"CountGivenTwice", [](CraftSpec& s) { s.unknown_scene_block = PodBytes().U32(2004, 1).bytes; }},
};

INSTANTIATE_TEST_SUITE_P(CraftedFiles, PodHardeningTest, testing::ValuesIn(kHardeningCases),
                         [](const testing::TestParamInfo<HardeningCase>& info) { return info.param.name; });

}  // namespace
