// Helpers of the POD reader tests: a block writer for hand-made files, a small complete scene
// whose every field a test may spoil (CraftSpec), and a fixture that serves files from memory
// through the engine file system as "mem:<name>".
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/VyrCore/files/VyrFileSystem.h"
#include "tests/engine/VyrCore/files/FileTestSupport.h"

namespace pod_test {

// Little-endian POD blocks.
class PodBytes {
 public:
  // Appends the low byte first on any host, so 1000 (0x3E8) becomes E8 03 00 00. Like the other
  // writers it returns the object, which lets calls be chained in file order.
  PodBytes& Word(uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return *this;
  }
  // A block header: the tag, then the payload length in bytes. The length isn't tied to what is
  // appended next, so a test can announce 100 bytes and supply none.
  PodBytes& Marker(uint32_t tag, uint32_t length) { return Word(tag).Word(length); }
  // A container states length 0; its children simply follow until the matching Close.
  PodBytes& Open(uint32_t tag) { return Marker(tag, 0); }
  // The closing marker is the same tag with its top bit set: 2012 (0x7DC) closes as 0x800007DC.
  PodBytes& Close(uint32_t tag) { return Marker(tag | 0x80000000u, 0); }
  PodBytes& U32(uint32_t tag, uint32_t value) { return Marker(tag, 4).Word(value); }
  PodBytes& I32(uint32_t tag, int32_t value) { return U32(tag, static_cast<uint32_t>(value)); }
  PodBytes& Floats(uint32_t tag, const std::vector<float>& values) {
    Marker(tag, static_cast<uint32_t>(values.size() * 4));
    // Writes the bit pattern untouched, which lets a test pass fixed-point values through a float
    // list.
    for (float value : values) Word(std::bit_cast<uint32_t>(value));
    return *this;
  }
  PodBytes& Raw(uint32_t tag, const std::string& payload) {
    // The exact byte count, with no rounding up to four, so the next block may begin at an odd
    // position.
    Marker(tag, static_cast<uint32_t>(payload.size()));
    bytes += payload;
    return *this;
  }
  // With its terminating zero unless `terminated` is false.
  PodBytes& Text(uint32_t tag, const std::string& text, bool terminated = true) {
    // The zero counts towards the block's length: "box.png" gives 8 bytes. It is built as a
    // one-character string because appending the literal "\0" would add nothing.
    return Raw(tag, terminated ? text + std::string(1, '\0') : text);
  }
  // A vertex attribute whose data is an offset into the interleaved block.
  PodBytes& OffsetData(uint32_t tag, uint32_t type, uint32_t components, uint32_t stride, uint32_t offset) {
    // Tag 9003 carries a four-byte offset here but the data itself in ArrayData, so this form
    // belongs in a mesh that also has an interleaved block.
    return Open(tag).U32(9000, type).U32(9001, components).U32(9002, stride).U32(9003, offset).Close(tag);
  }
  PodBytes& ArrayData(uint32_t tag, uint32_t type, uint32_t components, uint32_t stride,
                      const std::string& data) {
    return Open(tag).U32(9000, type).U32(9001, components).U32(9002, stride).Raw(9003, data).Close(tag);
  }

  std::string bytes;
};

// A scene of every kind of record: nodes 0 "box" (mesh 0, material 0, skinned to node 3), 1 "lamp"
// (light 0), 2 "cam" (camera 0, child of node 3, looking at node 0), 3 "bone" (animated position).
// The mesh is a triangle, interleaved with a stride of 36: position at 0, normal at 12, texture
// coordinate at 24, one bone-index byte at 32.
struct CraftSpec {
  // The text's ten characters and a terminating zero. Craft pads or cuts the text to this length.
  uint32_t version_length = 11;
  std::string version_text{"AB.POD.2.0"};
  bool swapped_first_marker = false;
  // Tied to the tracks below: bone_track needs 3 floats per frame and camera_animated_fov one, so
  // raising this alone makes them too short.
  uint32_t frames = 2;
  // The stated count is kept apart from the number of blocks written, so that the two can be made
  // to disagree. The texture coordinate fields work the same way.
  uint32_t camera_count = 1;
  int camera_blocks = 1;
  bool camera_block_before_count = false;
  int32_t camera_target = 0;
  std::vector<float> camera_animated_fov{0.5f, 0.7f};
  int32_t light_target = -1;
  uint32_t vertex_count = 3;
  uint32_t face_count = 1;
  std::vector<uint16_t> indices{0, 1, 2};
  uint32_t strip_count = 0;
  std::vector<uint32_t> strip_lengths;
  uint32_t uvw_count = 1;
  int uvw_blocks = 1;
  bool uvw_block_before_count = false;
  bool interleaved = true;
  // Only what the attribute descriptors claim; VertexBytes lays out 36 bytes per vertex
  // regardless.
  uint32_t stride = 36;
  uint32_t position_offset = 0;
  uint32_t interleaved_vertices = 3;        // vertices of bytes in the interleaved block
  uint32_t separate_position_vertices = 3;  // without interleaving: vertices in the position array
  std::vector<uint8_t> bone_indices{0, 0, 0};
  // Node indices of the bones, so 3 means the "bone" node. The bytes in bone_indices instead
  // select a place within a batch.
  std::vector<int32_t> batches{3};
  std::vector<int32_t> batch_bone_counts{1};
  std::vector<int32_t> batch_offsets{0};
  uint32_t batch_bone_max = 1;
  uint32_t batch_count = 1;
  int32_t mesh_node_object = 0;
  int32_t light_node_object = 0;
  int32_t camera_node_object = 0;
  int32_t box_material = 0;
  int32_t camera_parent = 3;
  // No parent. The camera is already a child of node 3, so a 2 here closes a loop of two nodes.
  int32_t bone_parent = -1;
  std::vector<float> bone_track{0, 0, 0, 0, 0, 4};  // two frames
  int32_t material_texture = 0;
  bool node_name_terminated = true;
  bool texture_name_terminated = true;
  bool material_name_terminated = true;
  bool effect_file_terminated = true;
  bool effect_name_terminated = true;
  std::string unknown_scene_block;  // bytes placed among the scene's blocks
  std::string unknown_node_block;   // bytes placed inside the bone node
  uint32_t flags = 0;
  std::string trailing_blocks;   // after the scene
  uint32_t separate_meshes = 0;  // further meshes, each one like the first but not interleaved
};

// Takes the number of vertices as an argument instead of using vertex_count, so the block can be
// shorter than the mesh claims.
inline std::string VertexBytes(const CraftSpec& spec, uint32_t vertices) {
  PodBytes out;
  for (uint32_t v = 0; v < vertices; ++v) {
    // Integer division makes a grid: vertices 0, 1 and 2 land on (0, 0), (1, 0) and (0, 1), a
    // proper triangle.
    const float x = static_cast<float>(v % 2), y = static_cast<float>(v / 2);
    for (float value : {x, y, 0.0f, 0.0f, 0.0f, 1.0f, x, y}) out.Word(std::bit_cast<uint32_t>(value));
    const uint8_t bone = v < spec.bone_indices.size() ? spec.bone_indices[v] : 0;
    // One bone byte and three zeros bring the 32 bytes of floats to 36.
    out.bytes += std::string(1, static_cast<char>(bone)) + std::string(3, '\0');
  }
  return out.bytes;
}

// Payload bytes only, without a header; the caller wraps them with Raw.
inline std::string Ints(const std::vector<int32_t>& values) {
  PodBytes out;
  for (int32_t value : values) out.Word(static_cast<uint32_t>(value));
  return out.bytes;
}

inline void WriteMesh(PodBytes& out, const CraftSpec& spec) {
  out.Open(2012).U32(6000, spec.vertex_count).U32(6001, spec.face_count);
  // Runs at most once, as an if would, and places a texture coordinate block ahead of the count
  // written next.
  for (int i = 0; spec.uvw_block_before_count && i < 1; ++i) out.OffsetData(6010, 1, 2, spec.stride, 24);
  out.U32(6002, spec.uvw_count).U32(6005, spec.strip_count);
  if (!spec.strip_lengths.empty()) {
    PodBytes lengths;
    for (uint32_t length : spec.strip_lengths) lengths.Word(length);
    out.Raw(6004, lengths.bytes);
  }
  std::string indices;
  // Two bytes per index, low byte first, matching the stride of 2 given below.
  for (uint16_t index : spec.indices)
    indices += {static_cast<char>(index & 0xFF), static_cast<char>(index >> 8)};
  out.ArrayData(6003, 3, 1, 2, indices);
  if (spec.interleaved) {
    out.Raw(6014, VertexBytes(spec, spec.interleaved_vertices));
    out.OffsetData(6006, 1, 3, spec.stride, spec.position_offset);
    out.OffsetData(6007, 1, 3, spec.stride, 12);
    for (int i = 0; i < spec.uvw_blocks; ++i) out.OffsetData(6010, 1, 2, spec.stride, 24);
    out.OffsetData(6012, 10, 1, spec.stride, 32);
  } else {
    PodBytes positions;
    for (uint32_t v = 0; v < spec.separate_position_vertices; ++v) {
      for (float value : {static_cast<float>(v), 0.0f, 0.0f}) positions.Word(std::bit_cast<uint32_t>(value));
    }
    out.ArrayData(6006, 1, 3, 12, positions.bytes);
    for (int i = 0; i < spec.uvw_blocks; ++i)
      out.ArrayData(6010, 1, 2, 8, std::string(8 * spec.vertex_count, '\0'));
    // Separate bone indices are packed with a stride of 1, and any beyond vertex_count are cut
    // off.
    out.ArrayData(
        6012, 10, 1, 1,
        std::string(spec.bone_indices.begin(), spec.bone_indices.end()).substr(0, spec.vertex_count));
  }
  out.Raw(6015, Ints(spec.batches))
      .Raw(6016, Ints(spec.batch_bone_counts))
      .Raw(6017, Ints(spec.batch_offsets));
  out.U32(6018, spec.batch_bone_max).U32(6019, spec.batch_count).Close(2012);
}

// Writes a still node with a position but no rotation or scale, leaving those to the reader's
// defaults.
inline void WriteNode(PodBytes& out, const std::string& name, int32_t object, int32_t material,
                      int32_t parent, bool terminated) {
  out.Open(2013).I32(5000, object).Text(5001, name, terminated).I32(5002, material).I32(5003, parent);
  out.Floats(5004, {0.0f, 0.0f, 0.0f}).Close(2013);
}

inline std::string Craft(const CraftSpec& spec) {
  PodBytes out;
  if (spec.swapped_first_marker) {
    // The tag 1000 and length 11 with their bytes reversed, as a machine of the other byte order
    // would write them. No version text follows.
    out.Word(0xE8030000u).Word(0x0B000000u);
  } else {
    std::string version = spec.version_text;
    version.resize(spec.version_length, '\0');
    out.Raw(1000, version);
  }
  out.Open(1001).Floats(2000, {0.1f, 0.2f, 0.3f}).Floats(2001, {0.4f, 0.5f, 0.6f});
  for (int i = 0; spec.camera_block_before_count && i < 1; ++i) out.Open(2010).Close(2010);
  // The counts come before the blocks they describe. The mesh count covers the first mesh and the
  // separate ones; the four nodes are those written further down.
  out.U32(2002, spec.camera_count).U32(2003, 1).U32(2004, 1 + spec.separate_meshes).U32(2005, 4).U32(2006, 1);
  out.U32(2007, 1).U32(2008, 1).U32(2009, spec.frames).U32(2016, spec.flags);
  // Placed after the counts, so a count block given here is a repetition.
  out.bytes += spec.unknown_scene_block;
  for (int i = 0; i < spec.camera_blocks; ++i) {
    out.Open(2010)
        .I32(8000, spec.camera_target)
        .Floats(8001, {0.8f})
        .Floats(8002, {100.0f})
        .Floats(8003, {0.5f});
    if (!spec.camera_animated_fov.empty()) out.Floats(8004, spec.camera_animated_fov);
    out.Close(2010);
  }
  out.Open(2011).I32(7000, spec.light_target).Floats(7001, {1.0f, 1.0f, 1.0f}).U32(7002, 1).Close(2011);
  WriteMesh(out, spec);
  // Every other field is copied, so a spoiled value also reaches the further meshes.
  CraftSpec separate = spec;
  separate.interleaved = false;
  for (uint32_t i = 0; i < spec.separate_meshes; ++i) WriteMesh(out, separate);
  // The order matters: mesh nodes first, then lights, then cameras, then the rest, as a node's
  // place decides what its object index refers to.
  WriteNode(out, "box", spec.mesh_node_object, spec.box_material, -1, spec.node_name_terminated);
  WriteNode(out, "lamp", spec.light_node_object, -1, -1, true);
  WriteNode(out, "cam", spec.camera_node_object, -1, spec.camera_parent, true);
  // Written out by hand because this node has a track in place of the still position, and room for
  // an unknown block before it.
  out.Open(2013).I32(5000, -1).Text(5001, "bone").I32(5002, -1).I32(5003, spec.bone_parent);
  out.bytes += spec.unknown_node_block;
  out.Floats(5007, spec.bone_track).U32(5012, 1).Close(2013);
  out.Open(2014).Text(4000, "box.png", spec.texture_name_terminated).Close(2014);
  out.Open(2015).Text(3000, "box_Transp", spec.material_name_terminated).I32(3001, spec.material_texture);
  out.Floats(3002, {0.5f}).Text(3007, "fx.pfx", spec.effect_file_terminated);
  out.Text(3008, "Effect", spec.effect_name_terminated).Close(2015);
  out.Close(1001);
  out.bytes += spec.trailing_blocks;
  return out.bytes;
}

// Files served from memory as "mem:<name>" while a test runs.
class PodFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VyrFileSystem::Initialise();
    auto driver = std::make_unique<file_test::MemoryFileDriver>();
    // Taken before the move below empties `driver`. The object itself stays where it is on the
    // heap, so the pointer remains good for as long as the file system keeps the driver.
    files_ = &driver->files;
    ASSERT_TRUE(VyrFileSystem::AddDriver("mem", std::move(driver)));
  }
  void TearDown() override { VyrFileSystem::Cleanup(); }

  // Stores `bytes` as "<name>" and returns the full name to read.
  std::string Serve(const std::string& bytes, const std::string& name = "scene.pod") {
    (*files_)[name] = bytes;
    // The prefix selects the driver registered in SetUp; the map's key is the name without it.
    return "mem:" + name;
  }

  // Not owned: it points into the driver handed to the file system, is null until SetUp and must
  // not be used after TearDown.
  std::map<std::string, std::string>* files_ = nullptr;
};

}  // namespace pod_test
