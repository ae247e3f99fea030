// PodFileWriter: see PodFileWriter.h.
#include "apps/podwrite/PodFileWriter.h"

#include <bit>
#include <cstring>

#include "framework/GameCore3D/scene/PVRTModelPODTags.h"

namespace pod {
namespace {

constexpr char kVersionText[] = "AB.POD.2.0";  // written with its terminating zero: 11 bytes

// Appends tagged blocks to a string owned by the caller, which must outlive the builder. Each
// marker is a tag word and a length word. Nothing is patched afterwards, so a payload's size must
// be known before its marker is written.
class BlockBuilder {
 public:
  explicit BlockBuilder(std::string& out) : out_(out) {}

  void Word(uint32_t value) {
    // Shifting the low byte out first makes the output little-endian whatever the machine's own
    // byte order.
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
  // The length counts the payload alone, without the eight bytes of the marker itself.
  void Marker(uint32_t tag, uint32_t length) {
    Word(tag);
    Word(length);
  }
  // A nested block opens with length 0 and closes with the tag's end marker.
  void Open(uint32_t tag) { Marker(tag, 0); }
  void Close(uint32_t tag) { Marker(tag | kEndBit, 0); }

  // Takes twelve bytes in all: tag, length 4 and the value.
  void U32(uint32_t tag, uint32_t value) {
    Marker(tag, 4);
    Word(value);
  }
  // Negative values keep their two's complement bits, so an index of -1 is written as 0xFFFFFFFF.
  void I32(uint32_t tag, int32_t value) { U32(tag, static_cast<uint32_t>(value)); }
  void Floats(uint32_t tag, const float* values, std::size_t count) {
    Marker(tag, static_cast<uint32_t>(count * 4));
    for (std::size_t i = 0; i < count; ++i) Word(std::bit_cast<uint32_t>(values[i]));
  }
  void Float(uint32_t tag, float value) { Floats(tag, &value, 1); }
  // The length includes the terminating zero: "cam" is written with length 4.
  void Text(uint32_t tag, const std::string& text) {
    Marker(tag, static_cast<uint32_t>(text.size() + 1));
    out_.append(text);
    out_.push_back('\0');
  }
  // The data is copied as it stands, with no change of byte order, so callers must pass multi-byte
  // values already in little-endian form.
  void Bytes(uint32_t tag, const void* data, std::size_t size) {
    Marker(tag, static_cast<uint32_t>(size));
    out_.append(static_cast<const char*>(data), size);
  }

 private:
  std::string& out_;
};

// One vertex attribute: its data is an offset into the mesh's interleaved block.
void WriteInterleavedAttribute(BlockBuilder& out, uint32_t tag, uint32_t components, uint32_t offset) {
  out.Open(tag);
  out.U32(kDataType, PodFileWriter::kDataTypeFloat);
  out.U32(kDataComponents, components);
  // The stride is a whole vertex in bytes, because position, normal and texture coordinates of one
  // vertex lie side by side in the shared block.
  out.U32(kDataStride, PodMesh::kFloatsPerVertex * 4);
  // Here the data block holds a four-byte offset, whereas the faces block in WriteMesh carries the
  // index bytes themselves under the same tag.
  out.U32(kData, offset);
  out.Close(tag);
}

void WriteMesh(BlockBuilder& out, const PodMesh& mesh) {
  out.Open(kSceneMesh);
  out.U32(kMeshVertexCount, mesh.VertexCount());
  out.U32(kMeshFaceCount, static_cast<uint32_t>(mesh.indices.size() / 3));
  out.U32(kMeshUvwCount, 1);
  out.U32(kMeshStripCount, 0);
  std::string vertex_bytes;
  // A second builder fills a scratch string, since Bytes needs the complete payload to write its
  // length first.
  BlockBuilder vertices(vertex_bytes);
  for (float value : mesh.vertices) vertices.Word(std::bit_cast<uint32_t>(value));
  out.Bytes(kMeshInterleaved, vertex_bytes.data(), vertex_bytes.size());

  out.Open(kMeshFaces);
  out.U32(kDataType, PodFileWriter::kDataTypeUnsignedShort);
  out.U32(kDataComponents, 1);
  // Indices are packed without gaps, two bytes each, low byte first.
  out.U32(kDataStride, 2);
  std::string index_bytes;
  for (uint16_t index : mesh.indices) {
    index_bytes.push_back(static_cast<char>(index & 0xFF));
    index_bytes.push_back(static_cast<char>(index >> 8));
  }
  out.Bytes(kData, index_bytes.data(), index_bytes.size());
  out.Close(kMeshFaces);

  // The offsets follow the order of floats in a vertex: three for position from byte 0, three for
  // the normal from byte 12, two for texture coordinates from byte 24. They must change together
  // with the layout of PodMesh::vertices.
  WriteInterleavedAttribute(out, kMeshVertices, 3, 0);
  WriteInterleavedAttribute(out, kMeshNormals, 3, 12);
  WriteInterleavedAttribute(out, kMeshUvw, 2, 24);
  out.Close(kSceneMesh);
}

// The fixed position, rotation and scale are written for every node, and a track is added only
// where the node has one.
void WriteNode(BlockBuilder& out, const PodNode& node) {
  out.Open(kSceneNode);
  out.I32(kNodeIndex, node.object);
  out.Text(kNodeName, node.name);
  out.I32(kNodeMaterial, node.material);
  out.I32(kNodeParent, node.parent);
  out.Floats(kNodePosition, node.position.data(), 3);
  out.Floats(kNodeRotation, node.rotation.data(), 4);
  out.Floats(kNodeScale, node.scale.data(), 3);
  // Collects one bit per track written: 1 for position, 2 for rotation, 4 for scale. A node with
  // position and scale tracks gets 5.
  uint32_t flags = 0;
  if (!node.positions.empty()) {
    out.Floats(kNodeAnimPosition, node.positions.data(), node.positions.size());
    flags |= 1u;
  }
  if (!node.rotations.empty()) {
    out.Floats(kNodeAnimRotation, node.rotations.data(), node.rotations.size());
    flags |= 2u;
  }
  if (!node.scales.empty()) {
    // Each frame's scale record holds four further values after x, y and z.
    std::vector<float> records;
    // CheckTrack has made sure that the track holds whole triples, so i + 3 cannot pass its end.
    // Two frames of scale, six floats, grow to two padded records of seven, fourteen floats.
    for (std::size_t i = 0; i < node.scales.size(); i += 3) {
      records.insert(records.end(), node.scales.begin() + static_cast<std::ptrdiff_t>(i),
                     node.scales.begin() + static_cast<std::ptrdiff_t>(i + 3));
      records.insert(records.end(), PodFileWriter::kScaleRecordFloats - 3, 0.0f);
    }
    out.Floats(kNodeAnimScale, records.data(), records.size());
    flags |= 4u;
  }
  // A node without tracks gets no flags block at all.
  if (flags != 0) out.U32(kNodeAnimFlags, flags);
  out.Close(kSceneNode);
}

void WriteCamera(BlockBuilder& out, const PodCamera& camera) {
  out.Open(kSceneCamera);
  out.I32(kCameraTarget, camera.target);
  out.Float(kCameraFov, camera.fov);
  out.Float(kCameraFar, camera.far_plane);
  out.Float(kCameraNear, camera.near_plane);
  // The fixed field of view above is written in either case; the track comes in addition to it.
  if (!camera.animated_fov.empty()) {
    out.Floats(kCameraAnimFov, camera.animated_fov.data(), camera.animated_fov.size());
  }
  out.Close(kSceneCamera);
}

void WriteMaterial(BlockBuilder& out, const PodMaterial& material) {
  out.Open(kSceneMaterial);
  out.Text(kMaterialName, material.name);
  out.I32(kMaterialTexture, material.texture);
  out.Float(kMaterialOpacity, material.opacity);
  out.Floats(kMaterialAmbient, material.ambient.data(), 3);
  out.Floats(kMaterialDiffuse, material.diffuse.data(), 3);
  out.Floats(kMaterialSpecular, material.specular.data(), 3);
  out.Float(kMaterialShininess, material.shininess);
  out.Close(kSceneMaterial);
}

bool CheckMesh(const PodMesh& mesh, std::size_t index, std::string& error) {
  const std::string where = "mesh " + std::to_string(index) + ": ";
  // Refuses a mesh without vertices as well as one whose last vertex is incomplete.
  if (mesh.vertices.empty() || mesh.vertices.size() % PodMesh::kFloatsPerVertex != 0) {
    error = where + "vertex data is not a whole number of vertices";
    return false;
  }
  // A 16-bit index reaches 65535 at most, so exactly 65,536 vertices still pass.
  if (mesh.VertexCount() > 65536) {
    error = where + "more than 65,536 vertices for 16-bit indices";
    return false;
  }
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
    error = where + "indices are not whole triangles";
    return false;
  }
  for (uint16_t vertex : mesh.indices) {
    if (vertex >= mesh.VertexCount()) {
      error = where + "index past the last vertex";
      return false;
    }
  }
  return true;
}

// An empty track means the value is not animated and passes. Any other must hold width floats per
// frame: a rotation track of width 4 over 30 frames needs 120. With zero frames only empty tracks
// pass.
bool CheckTrack(const std::vector<float>& track, std::size_t width, uint32_t frames, const std::string& what,
                std::string& error) {
  if (!track.empty() && track.size() != width * frames) {
    error = what + " does not hold one value per frame";
    return false;
  }
  return true;
}

bool CheckNode(const PodScene& scene, std::size_t index, std::string& error) {
  const PodNode& node = scene.nodes[index];
  const std::string where = "node " + node.name + ": ";
  // The node list has a fixed order: mesh nodes, then one node per camera, then plain nodes. With
  // two mesh nodes and one camera, nodes 0 and 1 are mesh nodes, node 2 is the camera's, and node
  // 3 onwards are plain.
  const std::size_t cameras_end = scene.mesh_nodes + scene.cameras.size();
  int32_t expected_limit = 0;
  if (index < scene.mesh_nodes) {
    expected_limit = static_cast<int32_t>(scene.meshes.size());
  } else if (index < cameras_end) {
    // The camera node's place decides its camera: after two mesh nodes, node 3 must refer to
    // camera 1.
    if (node.object != static_cast<int32_t>(index - scene.mesh_nodes)) {
      error = where + "camera nodes must follow the mesh nodes in camera order";
      return false;
    }
    expected_limit = static_cast<int32_t>(scene.cameras.size());
  } else if (node.object != -1) {
    error = where + "a plain node after the camera nodes refers to an object";
    return false;
  }
  // Plain nodes are left out, because their object is -1 and their limit stays 0, so this test
  // would refuse them.
  if (index < cameras_end && (node.object < 0 || node.object >= expected_limit)) {
    error = where + "object index out of range";
    return false;
  }
  // -1 is accepted as well as a valid index.
  if (node.material < -1 || node.material >= static_cast<int32_t>(scene.materials.size())) {
    error = where + "material index out of range";
    return false;
  }
  // The parent chain must reach a root within the node count (no cycles, no dangling parent).
  int32_t parent = node.parent;
  // A chain without a cycle visits each node at most once, so more steps than there are nodes
  // proves a cycle. Each parent is checked for range before it is used as an index. A parent may
  // stand later in the list than its child.
  for (std::size_t steps = 0; parent != -1; ++steps) {
    if (parent < -1 || parent >= static_cast<int32_t>(scene.nodes.size()) || steps > scene.nodes.size()) {
      error = where + "parent out of range or in a cycle";
      return false;
    }
    parent = scene.nodes[static_cast<std::size_t>(parent)].parent;
  }
  // Evaluation stops at the first bad track, so the error names that one.
  return CheckTrack(node.positions, 3, scene.frames, where + "position track", error) &&
         CheckTrack(node.rotations, 4, scene.frames, where + "rotation track", error) &&
         CheckTrack(node.scales, 3, scene.frames, where + "scale track", error);
}

bool CheckScene(const PodScene& scene, std::string& error) {
  for (std::size_t i = 0; i < scene.meshes.size(); ++i) {
    if (!CheckMesh(scene.meshes[i], i, error)) return false;
  }
  // CheckNode sees only nodes that exist and could not notice a camera without a node, so the
  // count is checked here.
  if (scene.mesh_nodes + scene.cameras.size() > scene.nodes.size()) {
    error = "fewer nodes than mesh nodes and cameras";
    return false;
  }
  for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
    if (!CheckNode(scene, i, error)) return false;
  }
  for (const PodMaterial& material : scene.materials) {
    if (material.texture < -1 || material.texture >= static_cast<int32_t>(scene.textures.size())) {
      error = "material " + material.name + ": texture index out of range";
      return false;
    }
  }
  for (std::size_t i = 0; i < scene.cameras.size(); ++i) {
    const PodCamera& camera = scene.cameras[i];
    // The target is an index into the node list, and -1 is accepted too.
    if (camera.target < -1 || camera.target >= static_cast<int32_t>(scene.nodes.size())) {
      error = "camera " + std::to_string(i) + ": target out of range";
      return false;
    }
    if (!CheckTrack(camera.animated_fov, 1, scene.frames, "camera " + std::to_string(i) + " field of view",
                    error)) {
      return false;
    }
  }
  return true;
}

}  // namespace
}  // namespace pod

bool PodFileWriter::Write(const PodScene& scene, std::string& bytes, std::string& error) {
  using namespace pod;
  // The scene is checked before bytes is cleared, so a refused scene leaves the caller's bytes
  // untouched. The Write functions rely on these checks and repeat none of them.
  if (!CheckScene(scene, error)) return false;
  bytes.clear();
  BlockBuilder out(bytes);
  out.Bytes(kFileVersion, kVersionText, sizeof(kVersionText));
  out.Open(kFileScene);
  out.Floats(kSceneBackground, scene.background.data(), 3);
  out.Floats(kSceneAmbient, scene.ambient.data(), 3);
  // The counts for cameras, meshes, nodes, textures and materials must match the number of blocks
  // written below. Lights are given as 0 because no light block is written.
  out.U32(kSceneCameraCount, static_cast<uint32_t>(scene.cameras.size()));
  out.U32(kSceneLightCount, 0);
  out.U32(kSceneMeshCount, static_cast<uint32_t>(scene.meshes.size()));
  out.U32(kSceneNodeCount, static_cast<uint32_t>(scene.nodes.size()));
  out.U32(kSceneMeshNodeCount, scene.mesh_nodes);
  out.U32(kSceneTextureCount, static_cast<uint32_t>(scene.textures.size()));
  out.U32(kSceneMaterialCount, static_cast<uint32_t>(scene.materials.size()));
  out.U32(kSceneFrameCount, scene.frames);
  out.U32(kSceneFlags, 0);
  // Each list is written in its own order, since nodes, materials and cameras refer to other
  // entries by their position. Sorting or skipping entries here would make those indices point
  // elsewhere.
  for (const PodCamera& camera : scene.cameras) WriteCamera(out, camera);
  for (const PodMesh& mesh : scene.meshes) WriteMesh(out, mesh);
  for (const PodNode& node : scene.nodes) WriteNode(out, node);
  for (const std::string& texture : scene.textures) {
    out.Open(kSceneTexture);
    out.Text(kTextureFileName, texture);
    out.Close(kSceneTexture);
  }
  for (const PodMaterial& material : scene.materials) WriteMaterial(out, material);
  out.Close(kFileScene);
  return true;
}
