// CPVRTModelPOD_read: the POD file grammar. Blocks are markers {tag, length} followed by a payload
// or by nested blocks closed with the end marker (0x80000000 | tag, 0). Records of a kind (cameras,
// meshes, ...) are allocated by their count tag and filled in file order; a record block before its
// count, or beyond it, fails the read. Fixed-size payloads must have their exact length and strings
// must end in a zero inside their block. Unknown tags are skipped.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/GameCore3D/scene/CPVRTModelPOD.h"
#include "framework/GameCore3D/scene/CSourceStream.h"
#include "framework/GameCore3D/scene/PVRTModelPODCheck.h"
#include "framework/GameCore3D/scene/PVRTModelPODTags.h"
#include "framework/GameCore3D/scene/PVRTModelPODTools.h"

namespace pod {
namespace {

// Turns a POD file into a scene in one forward pass. ReadFromFile empties the object, opens the
// stream and lets PodGrammar write straight into the object; then the scene is checked, its
// numbers are converted and the cache is made. Inside the grammar, File handles the outer blocks
// and Scene the scene block, while each record kind has its own reader that hands its markers to
// Block. They share the stream position and one error text, and a false return climbs unchanged to
// ReadFromFile, which empties the scene again.
constexpr uint32_t kSwappedVersionTag = 0xE8030000u;
// The comparison covers the terminating zero too, so the version payload is 11 bytes: ten
// characters and the zero.
constexpr char kVersion[] = "AB.POD.2.0";
// The smallest record block: its opening and closing markers.
constexpr uint64_t kSmallestBlock = 16;


// Records of one kind: allocated by the count tag, filled by the record blocks in order.
template <typename Record>
struct RecordList {
  // Both references point into the scene itself, so allocating through the list also sets the
  // scene's own count; `counted` and `read` live only as long as the Scene call.
  std::vector<Record>& records;
  uint32_t& count;
  bool counted = false;
  uint32_t read = 0;
};

class PodGrammar {
 public:
  PodGrammar(CSourceStream& source, SPODScene& scene) : in_(source), scene_(scene) {}

  const std::string& Error() const { return error_; }

  // The version must precede the scene; the export options and the history may stand before or
  // after either. Their texts are copied as they are met, so a read that fails later may already
  // have written into the caller's buffers.
  bool File(char* export_options, std::size_t export_options_size, char* history, std::size_t history_size) {
    bool version_read = false;
    bool scene_read = false;
    uint32_t tag = 0;
    uint32_t length = 0;
    for (bool first = true; in_.ReadMarker(tag, length); first = false) {
      // 0xE8030000 is 0x000003E8 with its four bytes reversed, so a file of the other byte order
      // shows itself in its first marker. Without this test the tag would count as unknown and its
      // length, reversed as well (11 becomes 0x0B000000), would lead to a misleading message or a
      // huge skip.
      if (first && tag == kSwappedVersionTag) {
        std::fprintf(stderr, "Error: Endianness mismatch between the .pod file and the platform.\n");
        return Bad("byte order");
      }
      switch (tag) {
        case kFileVersion:
          if (!Version(length)) return false;
          version_read = true;
          break;
        case kFileScene:
          if (!version_read || scene_read) return Bad("scene without a version, or a second scene");
          if (!Scene()) return false;
          scene_read = true;
          break;
        case kFileExportOptions:
          if (!CopyText(length, export_options, export_options_size)) return false;
          break;
        case kFileHistory:
          if (!CopyText(length, history, history_size)) return false;
          break;
        default:
          if (!Skip(length)) return false;
      }
    }
    // ReadMarker returns false both at a clean end and with one to seven bytes left over; the
    // remaining size tells the two apart.
    if (in_.Remaining() != 0) return Bad("trailing bytes shorter than a marker");
    return scene_read || Bad("no scene");
  }

 private:
  // Keeps the first message, so the innermost cause survives when callers further out report as
  // well. Every false return in this class has to pass through here, because ReadFromFile decides
  // on failure by the text being non-empty.
  bool Bad(const std::string& what) {
    if (error_.empty()) error_ = what;
    return false;
  }
  bool Skip(uint32_t length) { return in_.Skip(length) || Bad("block longer than the file"); }
  // The length is compared before anything is copied, since `out` has room for exactly `expected`
  // bytes. A three-float colour, for example, must come in a block of 12 bytes; 16 bytes fail
  // rather than run past the array.
  bool Exact(uint32_t length, uint32_t expected, void* out) {
    if (length != expected) return Bad("block of the wrong length");
    return in_.Read(out, length) || Bad("short file");
  }
  bool U32(uint32_t length, uint32_t& out) { return Exact(length, 4, &out); }
  bool I32(uint32_t length, int32_t& out) { return Exact(length, 4, &out); }
  bool Float(uint32_t length, float& out) { return Exact(length, 4, &out); }
  bool Floats(uint32_t length, float* out, uint32_t count) { return Exact(length, count * 4, out); }
  template <typename T>
  bool Array(uint32_t length, std::vector<T>& out) {
    // Ten bytes cannot be an array of floats, so such a block fails here instead of being rounded
    // down to two elements, which would leave the stream two bytes short of the next marker. A
    // repeated block replaces the earlier array.
    if (length % sizeof(T) != 0) return Bad("array of a partial element");
    return in_.ReadAfterAlloc(out, static_cast<uint32_t>(length / sizeof(T))) || Bad("short file");
  }
  bool String(uint32_t length, std::string& out) {
    std::vector<char> bytes;
    if (!Array(length, bytes)) return false;
    // The string ends at the first zero and any bytes after it are dropped. A block of length 0
    // holds no zero and therefore fails; an empty string needs a block of one zero byte.
    const auto zero = std::find(bytes.begin(), bytes.end(), '\0');
    if (zero == bytes.end()) return Bad("string without its terminating zero");
    out.assign(bytes.begin(), zero);
    return true;
  }
  bool CopyText(uint32_t length, char* out, std::size_t size) {
    // With a payload of 300 bytes and a buffer of 256, 256 bytes are copied and 44 skipped, so the
    // stream always lands on the next marker. Without a buffer the whole payload is skipped.
    const uint32_t copied = out == nullptr ? 0 : static_cast<uint32_t>(std::min<std::size_t>(length, size));
    if (copied != 0 && !in_.Read(out, copied)) return Bad("short file");
    return Skip(length - copied);
  }

  bool Version(uint32_t length) {
    char text[sizeof(kVersion)];
    if (length != sizeof(kVersion)) return Bad("version block of the wrong length");
    if (!in_.Read(text, length)) return Bad("short file");
    return std::memcmp(text, kVersion, sizeof(kVersion)) == 0 || Bad("not version AB.POD.2.0");
  }

  template <typename Record>
  bool Count(uint32_t length, RecordList<Record>& list) {
    uint32_t count = 0;
    if (!U32(length, count)) return false;
    if (list.counted) return Bad("a count given twice");
    // Bounds the allocation by the file's size before it is made: with 64 bytes left, at most four
    // records are accepted. The product is 64-bit because kSmallestBlock is, so a count near the
    // 32-bit limit cannot wrap to a small number.
    if (count * kSmallestBlock > in_.Remaining()) return Bad("more records than the file can hold");
    list.counted = true;
    list.count = count;
    // This is the one place where the records are allocated, and a second count has already been
    // refused. Pointers into the records, such as those in float_defaults_, stay valid for the
    // rest of the read because of that.
    list.records.assign(count, Record());
    return true;
  }
  template <typename Record>
  Record* Next(RecordList<Record>& list) {
    // Returns null once the slots are used up; with a count of 2, the third record block fails.
    if (!list.counted || list.read >= list.count) {
      Bad("a record block before its count or beyond it");
      return nullptr;
    }
    return &list.records[list.read++];
  }

  bool Scene() {
    // A list with no count block keeps the scene's count at 0 and accepts no record blocks, so a
    // scene without lights, for example, may leave the light count out.
    RecordList<SPODCamera> cameras{scene_.pCamera, scene_.nNumCamera};
    RecordList<SPODLight> lights{scene_.pLight, scene_.nNumLight};
    RecordList<SPODMesh> meshes{scene_.pMesh, scene_.nNumMesh};
    RecordList<SPODNode> nodes{scene_.pNode, scene_.nNumNode};
    RecordList<SPODTexture> textures{scene_.pTexture, scene_.nNumTexture};
    RecordList<SPODMaterial> materials{scene_.pMaterial, scene_.nNumMaterial};
    uint32_t tag = 0;
    uint32_t length = 0;
    while (in_.ReadMarker(tag, length)) {
      bool ok = true;
      switch (tag) {
        // The scene is complete only when each list has been filled up to its count. A shortfall
        // would otherwise leave default records that no block had described.
        case kFileScene | kEndBit:
          if (cameras.read != scene_.nNumCamera || lights.read != scene_.nNumLight ||
              meshes.read != scene_.nNumMesh || nodes.read != scene_.nNumNode ||
              textures.read != scene_.nNumTexture || materials.read != scene_.nNumMaterial) {
            return Bad("scene counts differ from its blocks");
          }
          // Has to wait for the end marker: the flags block may follow the node blocks, so whether
          // the scene is fixed-point is not known while the nodes are being read.
          DefaultsToFixedPoint();
          return true;
        case kSceneBackground:
          ok = Floats(length, scene_.pfColourBackground, 3);
          break;
        case kSceneAmbient:
          ok = Floats(length, scene_.pfColourAmbient, 3);
          break;
        case kSceneCameraCount:
          ok = Count(length, cameras);
          break;
        case kSceneLightCount:
          ok = Count(length, lights);
          break;
        case kSceneMeshCount:
          ok = Count(length, meshes);
          break;
        case kSceneNodeCount:
          ok = Count(length, nodes);
          break;
        // Unlike the other counts this one allocates nothing. It says how many of the first nodes
        // are mesh nodes, and it is compared with the node count after the whole scene has been
        // read.
        case kSceneMeshNodeCount:
          ok = U32(length, scene_.nNumMeshNode);
          break;
        case kSceneTextureCount:
          ok = Count(length, textures);
          break;
        case kSceneMaterialCount:
          ok = Count(length, materials);
          break;
        case kSceneFrameCount:
          ok = U32(length, scene_.nNumFrame);
          break;
        case kSceneFlags:
          ok = U32(length, scene_.nFlags);
          break;
        case kSceneCamera:
          ok = ReadRecord(cameras, &PodGrammar::Camera);
          break;
        case kSceneLight:
          ok = ReadRecord(lights, &PodGrammar::Light);
          break;
        case kSceneMesh:
          ok = ReadRecord(meshes, &PodGrammar::Mesh);
          break;
        case kSceneNode:
          ok = ReadRecord(nodes, &PodGrammar::Node);
          break;
        case kSceneTexture:
          ok = ReadRecord(textures, &PodGrammar::Texture);
          break;
        case kSceneMaterial:
          ok = ReadRecord(materials, &PodGrammar::Material);
          break;
        default:
          ok = Skip(length);
      }
      if (!ok) return false;
    }
    return Bad("scene without its end marker");
  }

  template <typename Item>
  bool ReadRecord(RecordList<Item>& list, bool (PodGrammar::*read)(Item&)) {
    Item* record = Next(list);
    return record != nullptr && (this->*read)(*record);
  }

  // Runs `field` on every marker of a nested block until its end marker.
  template <typename Field>
  bool Block(uint32_t block_tag, Field field) {
    // `field` must consume exactly the payload of the marker it is given, or run a nested Block up
    // to its end marker; otherwise the next eight bytes would be taken for a marker in the middle
    // of data. The length of the end marker is not looked at.
    uint32_t tag = 0;
    uint32_t length = 0;
    while (in_.ReadMarker(tag, length)) {
      if (tag == (block_tag | kEndBit)) return true;
      if (!field(tag, length)) return false;
    }
    return Bad("block without its end marker");
  }

  bool Camera(SPODCamera& camera) {
    return Block(kSceneCamera, [&](uint32_t tag, uint32_t length) {
      switch (tag) {
        case kCameraTarget:
          return I32(length, camera.nIdxTarget);
        case kCameraFov:
          return Float(length, camera.fFOV);
        case kCameraFar:
          return Float(length, camera.fFar);
        case kCameraNear:
          return Float(length, camera.fNear);
        case kCameraAnimFov:
          return Array(length, camera.pfAnimFOV);
        default:
          return Skip(length);
      }
    });
  }

  bool Light(SPODLight& light) {
    return Block(kSceneLight, [&](uint32_t tag, uint32_t length) {
      switch (tag) {
        case kLightTarget:
          return I32(length, light.nIdxTarget);
        case kLightColour:
          return Floats(length, light.pfColour, 3);
        case kLightType:
          return U32(length, light.eType);
        default:
          return Skip(length);
      }
    });
  }

  // A vertex attribute. In a mesh whose interleaved block came first, its data is an offset.
  bool Data(uint32_t block_tag, CPODData& data, bool as_offset) {
    return Block(block_tag, [&](uint32_t tag, uint32_t length) {
      switch (tag) {
        case kDataType: {
          // Read as a plain integer and range-checked first, so that an unknown value never
          // becomes an enum value that later switches or size lookups have to deal with.
          uint32_t type = 0;
          if (!U32(length, type)) return false;
          if (type > EPODDataByteNorm) return Bad("unknown data type");
          data.eType = static_cast<EPVRTDataType>(type);
          return true;
        }
        case kDataComponents:
          return U32(length, data.n);
        case kDataStride:
          return U32(length, data.nStride);
        case kData:
          // The same tag carries two different payloads: a four-byte offset from the start of each
          // vertex in the interleaved block, or the attribute's own bytes. Taking one for the
          // other would fail on length or store an offset as vertex data.
          return as_offset ? U32(length, data.nOffset) : Array(length, data.pData);
        default:
          return Skip(length);
      }
    });
  }

  // `interleaved` changes the meaning of the attribute blocks that follow it, so block order
  // matters. An attribute read before the interleaved block keeps its own array, and
  // PVRTModelPODCheck then refuses the mesh for mixing both layouts.
  bool Mesh(SPODMesh& mesh) {
    bool interleaved = false;
    bool uvw_counted = false;
    uint32_t uvw_read = 0;
    return Block(kSceneMesh,
                 [&](uint32_t tag, uint32_t length) {
                   switch (tag) {
                     case kMeshVertexCount:
                       return U32(length, mesh.nNumVertex);
                     case kMeshFaceCount:
                       return U32(length, mesh.nNumFaces);
                     case kMeshUvwCount:
                       if (!U32(length, mesh.nNumUVW)) return false;
                       if (uvw_counted) return Bad("a count given twice");
                       // The same limit as for scene records, applied here by hand because the
                       // texture channels belong to one mesh and are counted by a local flag.
                       if (mesh.nNumUVW * kSmallestBlock > in_.Remaining())
                         return Bad("more records than the file can hold");
                       uvw_counted = true;
                       mesh.psUVW.assign(mesh.nNumUVW, CPODData());
                       return true;
                     case kMeshUvw:
                       // Before the count block psUVW is empty, so this one comparison catches
                       // both a channel that comes too early and one too many.
                       if (uvw_read >= mesh.psUVW.size())
                         return Bad("a record block before its count or beyond it");
                       return Data(kMeshUvw, mesh.psUVW[uvw_read++], interleaved);
                     case kMeshFaces:
                       // Face indices run per face, not per vertex, so they never live in the
                       // interleaved block and are read as an array of their own.
                       return Data(kMeshFaces, mesh.sFaces, false);
                     case kMeshStripLengths:
                       return Array(length, mesh.pnStripLength);
                     case kMeshStripCount:
                       return U32(length, mesh.nNumStrips);
                     case kMeshVertices:
                       return Data(kMeshVertices, mesh.sVertex, interleaved);
                     case kMeshNormals:
                       return Data(kMeshNormals, mesh.sNormals, interleaved);
                     case kMeshTangents:
                       return Data(kMeshTangents, mesh.sTangents, interleaved);
                     case kMeshBinormals:
                       return Data(kMeshBinormals, mesh.sBinormals, interleaved);
                     case kMeshVertexColours:
                       return Data(kMeshVertexColours, mesh.sVtxColours, interleaved);
                     case kMeshBoneIndices:
                       return Data(kMeshBoneIndices, mesh.sBoneIdx, interleaved);
                     case kMeshBoneWeights:
                       return Data(kMeshBoneWeights, mesh.sBoneWeight, interleaved);
                     case kMeshInterleaved:
                       if (interleaved) return Bad("a second interleaved block");
                       interleaved = true;
                       return Array(length, mesh.pInterleaved);
                     case kMeshBoneBatches:
                       return Array(length, mesh.sBoneBatches.pnBatches);
                     case kMeshBoneBatchBoneCounts:
                       return Array(length, mesh.sBoneBatches.pnBatchBoneCnt);
                     case kMeshBoneBatchOffsets:
                       return Array(length, mesh.sBoneBatches.pnBatchOffset);
                     case kMeshBoneBatchBoneMax:
                       return U32(length, mesh.sBoneBatches.nBatchBoneMax);
                     case kMeshBoneBatchCount:
                       return U32(length, mesh.sBoneBatches.nBatchCnt);
                     default:
                       return Skip(length);
                   }
                 }) &&
           (uvw_read == mesh.nNumUVW || Bad("fewer texture channels than declared"));
  }

  // Still values are collected in locals and settled after the end marker, because an animation
  // track for the same property may come later in the block and takes precedence over the still
  // value.
  bool Node(SPODNode& node) {
    bool position_read = false;
    bool rotation_read = false;
    bool scale_read = false;
    float position[3] = {0.0f, 0.0f, 0.0f};
    float rotation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The file supplies three scale factors, but a scale key is seven floats wide; the last four
    // stay 0 for a still scale.
    float scale[7] = {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    const bool ok = Block(kSceneNode, [&](uint32_t tag, uint32_t length) {
      switch (tag) {
        case kNodeIndex:
          return I32(length, node.nIdx);
        case kNodeName:
          return String(length, node.pszName);
        case kNodeMaterial:
          return I32(length, node.nIdxMaterial);
        case kNodeParent:
          return I32(length, node.nIdxParent);
        case kNodePosition:
          position_read = true;
          return Floats(length, position, 3);
        case kNodeRotation:
          rotation_read = true;
          return Floats(length, rotation, 4);
        case kNodeScale:
          scale_read = true;
          return Floats(length, scale, 3);
        case kNodeAnimPosition:
          return Array(length, node.pfAnimPosition);
        case kNodeAnimRotation:
          return Array(length, node.pfAnimRotation);
        case kNodeAnimScale:
          return Array(length, node.pfAnimScale);
        case kNodeAnimMatrix:
          return Array(length, node.pfAnimMatrix);
        case kNodeAnimFlags:
          return U32(length, node.nAnimFlags);
        default:
          return Skip(length);
      }
    });
    if (!ok) return false;
    // One still block is enough to settle all three properties. A node with a still position and a
    // rotation track gets three position floats, the rotation flag, and a default scale of 1, 1,
    // 1, 0, 0, 0, 0. A node with no still block keeps its tracks and the flags from the file as
    // they are.
    if (position_read || rotation_read || scale_read) {
      StillOrAnimated(node.pfAnimPosition, position, 3, ePODHasPositionAni, node.nAnimFlags, position_read);
      StillOrAnimated(node.pfAnimRotation, rotation, 4, ePODHasRotationAni, node.nAnimFlags, rotation_read);
      StillOrAnimated(node.pfAnimScale, scale, 7, ePODHasScaleAni, node.nAnimFlags, scale_read);
    }
    return true;
  }
  void StillOrAnimated(std::vector<float>& track, const float* still, std::size_t width, uint32_t flag,
                       uint32_t& flags, bool still_from_file) {
    if (!track.empty()) {
      flags |= flag;
      return;
    }
    track.assign(still, still + width);
    // Values from the file are already in the scene's number format, so only the filled-in ones
    // are remembered. The zeros that pad a scale from the file need no entry, since 0 has the same
    // bits as a float and as 16.16.
    if (!still_from_file) float_defaults_.push_back(&track);
  }
  // Defaults the reader filled in are floats; in a fixed-point scene they are stored as 16.16 so
  // that the conversion after reading turns them back into the same floats.
  void DefaultsToFixedPoint() {
    // In a floating-point scene the defaults are already right and stay as they are.
    if ((scene_.nFlags & PVRTMODELPODSF_FIXED) == 0) return;
    for (std::vector<float>* track : float_defaults_) {
      // The float only carries the bits of an integer here: 1.0 becomes 65536, stored as the
      // pattern 0x00010000. Storing 1.0 itself would have the later conversion take its float bits
      // for a 16.16 number and yield a wildly different scale.
      for (float& value : *track) value = std::bit_cast<float>(static_cast<int32_t>(value * 65536.0f));
    }
  }

  bool Texture(SPODTexture& texture) {
    return Block(kSceneTexture, [&](uint32_t tag, uint32_t length) {
      return tag == kTextureFileName ? String(length, texture.pszName) : Skip(length);
    });
  }

  bool Material(SPODMaterial& material) {
    return Block(kSceneMaterial, [&](uint32_t tag, uint32_t length) {
      switch (tag) {
        case kMaterialName:
          return String(length, material.pszName);
        case kMaterialTexture:
          // Only stored here; whether the index names an existing texture can be judged once all
          // the texture records are in, so it is left to the check after reading.
          return I32(length, material.nIdxTexDiffuse);
        case kMaterialOpacity:
          return Float(length, material.fMatOpacity);
        case kMaterialAmbient:
          return Floats(length, material.pfMatAmbient, 3);
        case kMaterialDiffuse:
          return Floats(length, material.pfMatDiffuse, 3);
        case kMaterialSpecular:
          return Floats(length, material.pfMatSpecular, 3);
        case kMaterialShininess:
          return Float(length, material.fMatShininess);
        case kMaterialEffectFile:
          return String(length, material.pszEffectFile);
        case kMaterialEffectName:
          return String(length, material.pszEffectName);
        default:
          return Skip(length);
      }
    });
  }

  // Both references are to objects that outlive the grammar: the stream is a local of ReadFromFile
  // and the scene is the model being read.
  CSourceStream& in_;
  SPODScene& scene_;
  std::string error_;
  // Tracks holding still values the file left out (records of the scene, allocated once by count).
  std::vector<std::vector<float>*> float_defaults_;
};

}  // namespace
}  // namespace pod

int CPVRTModelPOD::ReadFromFile(int heap, const char* name, char* export_options,
                                std::size_t export_options_size, char* history, std::size_t history_size) {
  // Clears what an earlier read left. The grammar compares the scene's counts with the blocks it
  // has read, so an old count for a kind this file leaves out would make the read fail.
  Destroy();
  CSourceStream source;
  if (!source.Init(heap, name)) return 1;
  pod::PodGrammar grammar(source, *this);
  std::string error;
  const bool read = grammar.File(export_options, export_options_size, history, history_size);
  if (!read) error = grammar.Error();
  // Runs only on a completely read scene, since its tests assume that the record arrays match
  // their counts. The prefix tells a well-formed file with contradictory contents from one that
  // breaks the grammar.
  if (read && !PVRTModelPODCheck(*this, error)) error.insert(0, "inconsistent scene: ");
  if (!error.empty()) {
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "Unable to read POD file '%s': %s", name, error.c_str());
    // The grammar wrote directly into this object, so a half-read scene has to be cleared before
    // returning.
    Destroy();
    return 1;
  }
  // The order is fixed: the cache is filled with world matrices computed from the tracks, so the
  // tracks must hold real floats before InitImpl runs.
  PVRTModelPODToggleFixedPoint(*this);
  InitImpl();
  return 0;
}
