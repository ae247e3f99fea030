// PVRTModelPODCheck: see PVRTModelPODCheck.h.
#include "framework/GameCore3D/scene/PVRTModelPODCheck.h"

#include <algorithm>

#include "framework/GameCore3D/scene/PVRTModelPODTools.h"

namespace {

// Records the first fault; every check returns its result so the checks chain with &&.
class Checker {
 public:
  // Tests a freshly read scene and stops at the first index, count or array size that does not
  // fit. Scene() takes the nodes first, then the parent chains, cameras, lights, materials and
  // meshes; indices go through Index and track lengths through Track. The order counts, because
  // later steps index arrays with values that earlier ones have bounded. The scene is never
  // changed, and the reason for a refusal goes into the caller's string.
  Checker(const SPODScene& scene, std::string& error) : scene_(scene), error_(error) {}

  bool Scene() {
    // Summed in 64 bits so that large counts cannot wrap past the test. It also keeps the 32-bit
    // sums in Node() from wrapping, as they never exceed this total.
    const uint64_t special_nodes =
        static_cast<uint64_t>(scene_.nNumMeshNode) + scene_.nNumLight + scene_.nNumCamera;
    if (special_nodes > scene_.nNumNode) return Fail("more mesh, light and camera nodes than nodes");
    for (std::size_t i = 0; i < scene_.pNode.size(); ++i) {
      if (!Node(i)) return false;
    }
    // Follows the node loop because it uses each parent index as a subscript without testing it
    // again.
    if (!ParentsReachRoots()) return false;
    for (const SPODCamera& camera : scene_.pCamera) {
      if (!NodeIndex(camera.nIdxTarget, "camera target") ||
          !(camera.pfAnimFOV.empty() || Track(camera.pfAnimFOV, 1, true, "camera field of view"))) {
        return false;
      }
    }
    for (const SPODLight& light : scene_.pLight) {
      if (!NodeIndex(light.nIdxTarget, "light target")) return false;
    }
    for (const SPODMaterial& material : scene_.pMaterial) {
      if (!Index(material.nIdxTexDiffuse, scene_.nNumTexture, true, "material texture")) return false;
    }
    for (const SPODMesh& mesh : scene_.pMesh) {
      if (!Mesh(mesh)) return false;
    }
    return true;
  }

 private:
  bool Fail(const char* what) {
    // Overwrites any earlier message, so callers have to stop at the first failure for the text to
    // name it.
    error_ = what;
    return false;
  }
  bool Index(int32_t index, uint32_t count, bool may_be_none, const char* what) {
    if (index == -1 && may_be_none) return true;
    // The sign is tested before the cast; otherwise −2 would turn into a huge unsigned number and
    // depend on the count to be refused.
    return (index >= 0 && static_cast<uint32_t>(index) < count) || Fail(what);
  }
  bool NodeIndex(int32_t index, const char* what) { return Index(index, scene_.nNumNode, true, what); }

  // An animated track holds `width` floats for every frame (at least one); a still one one value.
  bool Track(const std::vector<float>& track, uint64_t width, bool animated, const char* what) {
    // With 30 frames an animated rotation needs 4 × 30 = 120 floats and a still one 4. A scene of
    // 0 frames is treated as having one, since frame 0 is still evaluated. Longer tracks are
    // accepted.
    const uint64_t needed = animated ? width * std::max<uint64_t>(scene_.nNumFrame, 1) : width;
    return track.size() >= needed || Fail(what);
  }
  bool OptionalTrack(const std::vector<float>& track, uint64_t width, uint32_t flags, uint32_t flag,
                     const char* what) {
    // Without flag and data the node simply lacks this track. A flag with an empty track goes on
    // to Track and fails.
    if ((flags & flag) == 0 && track.empty()) return true;
    return Track(track, width, (flags & flag) != 0, what);
  }

  bool Node(std::size_t i) {
    const SPODNode& node = scene_.pNode[i];
    // Nodes are grouped by position: with 5 mesh nodes, 2 lights and 1 camera, nodes 0–4 index
    // meshes, 5–6 lights and 7 the camera. For nodes after these nIdx is not tested.
    const uint32_t lights_start = scene_.nNumMeshNode;
    const uint32_t cameras_start = lights_start + scene_.nNumLight;
    const uint32_t cameras_end = cameras_start + scene_.nNumCamera;
    if (i < lights_start && !Index(node.nIdx, scene_.nNumMesh, false, "mesh node's mesh")) return false;
    if (i >= lights_start && i < cameras_start &&
        !Index(node.nIdx, scene_.nNumLight, false, "light node's light")) {
      return false;
    }
    if (i >= cameras_start && i < cameras_end &&
        !Index(node.nIdx, scene_.nNumCamera, false, "camera node's camera")) {
      return false;
    }
    if (!Index(node.nIdxMaterial, scene_.nNumMaterial, true, "node material") ||
        !NodeIndex(node.nIdxParent, "node parent")) {
      return false;
    }
    const uint32_t flags = node.nAnimFlags;
    return OptionalTrack(node.pfAnimPosition, 3, flags, ePODHasPositionAni, "position track") &&
           OptionalTrack(node.pfAnimRotation, 4, flags, ePODHasRotationAni, "rotation track") &&
           OptionalTrack(node.pfAnimScale, 7, flags, ePODHasScaleAni, "scale track") &&
           ((flags & ePODHasMatrixAni) == 0 || Track(node.pfAnimMatrix, 16, true, "matrix track"));
  }

  // Every parent chain ends at a root: each node is walked once, so a long chain costs no more
  // than its length. Parent indices are already known to be in range.
  bool ParentsReachRoots() {
    enum : uint8_t { kUnvisited, kOnPath, kReachesRoot };
    std::vector<uint8_t> state(scene_.pNode.size(), kUnvisited);
    std::vector<std::size_t> path;
    for (std::size_t start = 0; start < state.size(); ++start) {
      path.clear();
      int32_t index = static_cast<int32_t>(start);
      // Stops at a root or at a node already proven. If node 3 has parent 4 and node 4 has parent
      // 3, the walk meets 3 again while it is still on the path and fails.
      while (index != -1 && state[static_cast<std::size_t>(index)] != kReachesRoot) {
        if (state[static_cast<std::size_t>(index)] == kOnPath) return Fail("parent chain in a cycle");
        state[static_cast<std::size_t>(index)] = kOnPath;
        path.push_back(static_cast<std::size_t>(index));
        index = scene_.pNode[static_cast<std::size_t>(index)].nIdxParent;
      }
      // Promotes the whole path before the next start, so a node marked kOnPath can only belong to
      // the current walk.
      for (std::size_t node : path) state[node] = kReachesRoot;
    }
    return true;
  }

  bool Attribute(const SPODMesh& mesh, const CPODData& data) {
    // Zero components mean that the mesh does not have this attribute, so its other fields are
    // ignored.
    if (data.n == 0) return true;
    const uint64_t size = PVRTModelPODDataSize(data);
    if (size == 0) return Fail("vertex attribute without a type");
    if (data.nStride < size) return Fail("vertex attribute stride shorter than its element");
    const uint64_t bytes = static_cast<uint64_t>(mesh.nNumVertex) * data.nStride;
    if (mesh.pInterleaved.empty()) {
      return data.pData.size() >= bytes || Fail("vertex array shorter than its vertices");
    }
    if (!data.pData.empty()) return Fail("separate vertex array in an interleaved mesh");
    // Three floats take 12 bytes: with a stride of 32, offset 20 just fits and 24 does not.
    // Together with the size test below, this keeps the last vertex inside the block too.
    if (data.nOffset + size > data.nStride) return Fail("vertex attribute offset outside its stride");
    return mesh.pInterleaved.size() >= bytes || Fail("interleaved block shorter than its vertices");
  }

  bool Faces(const SPODMesh& mesh) {
    if (mesh.nNumStrips > mesh.pnStripLength.size()) return Fail("fewer strip lengths than strips");
    const uint64_t indices = PVRTModelPODCountIndices(mesh);
    if (indices == 0) return true;
    if (mesh.sFaces.eType != EPODDataUnsignedShort) return Fail("face indices are not 16-bit");
    if (mesh.sFaces.pData.size() < indices * 2) return Fail("face array shorter than its indices");
    for (uint64_t i = 0; i < indices; ++i) {
      // Joins two bytes, low byte first: 0x34, 0x12 gives 0x1234.
      const uint32_t vertex = mesh.sFaces.pData[i * 2] | (mesh.sFaces.pData[i * 2 + 1] << 8);
      if (vertex >= mesh.nNumVertex) return Fail("face index past the last vertex");
    }
    return true;
  }

  bool BoneBatches(const SPODMesh& mesh) {
    const CPVRTBoneBatches& batches = mesh.sBoneBatches;
    const uint64_t count = batches.nBatchCnt;
    // Each batch owns nBatchBoneMax slots, used or not: with a maximum of 8, bone 3 of batch 1
    // sits in slot 11. The products are 64-bit.
    if (batches.pnBatches.size() < count * batches.nBatchBoneMax || batches.pnBatchBoneCnt.size() < count ||
        batches.pnBatchOffset.size() < count) {
      return Fail("bone batch arrays shorter than the batches");
    }
    int32_t previous_offset = 0;
    for (uint64_t batch = 0; batch < count; ++batch) {
      const int32_t bones = batches.pnBatchBoneCnt[batch];
      const int32_t offset = batches.pnBatchOffset[batch];
      if (bones < 0 || static_cast<uint32_t>(bones) > batches.nBatchBoneMax) return Fail("bone batch size");
      // Offsets may repeat but not fall. As the first is compared with 0, negative ones fail
      // before the cast.
      if (offset < previous_offset || static_cast<uint32_t>(offset) > mesh.nNumFaces) {
        return Fail("bone batch offset");
      }
      previous_offset = offset;
      for (int32_t bone = 0; bone < bones; ++bone) {
        if (!Index(batches.pnBatches[batch * batches.nBatchBoneMax + static_cast<uint32_t>(bone)],
                   scene_.nNumNode, false, "bone node")) {
          return false;
        }
      }
    }
    return BoneIndices(mesh);
  }

  // Every vertex's bone indices address the batch palette.
  bool BoneIndices(const SPODMesh& mesh) {
    const CPODData& data = mesh.sBoneIdx;
    if (data.n == 0) return true;
    if (data.eType != EPODDataUnsignedByte) return Fail("bone indices are not bytes");
    // The bytes are read below without a bounds test, so Mesh() runs the attribute checks before
    // it gets here.
    const uint8_t* base =
        mesh.pInterleaved.empty() ? data.pData.data() : mesh.pInterleaved.data() + data.nOffset;
    for (uint32_t vertex = 0; vertex < mesh.nNumVertex; ++vertex) {
      for (uint32_t component = 0; component < data.n; ++component) {
        if (base[static_cast<std::size_t>(vertex) * data.nStride + component] >=
            mesh.sBoneBatches.nBatchBoneMax) {
          return Fail("bone index past the batch palette");
        }
      }
    }
    return true;
  }

  bool Mesh(const SPODMesh& mesh) {
    if (mesh.psUVW.size() != mesh.nNumUVW) return Fail("texture channels differ from their count");
    bool attributes_ok = true;
    // The visitor cannot stop the iteration, so the flag skips the remaining checks after a
    // failure and the first message is kept.
    PVRTModelPODForEachAttribute(
        mesh, [&](const CPODData& data) { attributes_ok = attributes_ok && Attribute(mesh, data); });
    return attributes_ok && Faces(mesh) && BoneBatches(mesh);
  }

  const SPODScene& scene_;
  std::string& error_;
};

}  // namespace

bool PVRTModelPODCheck(const SPODScene& scene, std::string& error) {
  // An empty string afterwards means success, which ReadFromFile relies on.
  error.clear();
  return Checker(scene, error).Scene();
}
