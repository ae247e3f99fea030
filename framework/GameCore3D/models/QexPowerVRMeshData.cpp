// QexPowerVRMeshData: see QexPowerVRMeshData.h.
#include "framework/GameCore3D/models/QexPowerVRMeshData.h"

#include <algorithm>
#include <cstring>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/GameCore3D/scene/PVRTModelPODTools.h"

// Checks a scene's vertex layout and measures a mesh before upload. The check stops at the first
// mesh without an interleaved block and logs it; the measurement walks one mesh's vertices by the
// position attribute's stride and type, widening a min/max box. Both only read the scene and keep
// no state.
bool QexPowerVRMeshData::CheckInterleaved(const SPODScene& scene, const char* file_name) {
  for (const SPODMesh& mesh : scene.pMesh) {
    if (mesh.pInterleaved.empty()) {
      VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR,
                  "Unable to generate VBOs for '%s'; vertex data must be interleaved.", file_name);
      return false;
    }
  }
  return true;
}

std::array<float, 6> QexPowerVRMeshData::Box(const SPODMesh& mesh) {
  constexpr float kMax = 3.4028235e38f;
  std::array<float, 6> box{kMax, kMax, kMax, -kMax, -kMax, -kMax};
  const CPODData& positions = mesh.sVertex;
  // Returning here leaves min above max, which marks a box that took in no point; a mesh with zero
  // vertices ends the same way.
  if (positions.n == 0) return box;
  // In an interleaved mesh the attribute is an offset into the shared block; otherwise it has its
  // own array.
  const uint8_t* base =
      mesh.pInterleaved.empty() ? positions.pData.data() : mesh.pInterleaved.data() + positions.nOffset;
  const bool shorts = positions.eType == EPODDataShort;
  for (uint32_t vertex = 0; vertex < mesh.nNumVertex; ++vertex) {
    const uint8_t* element = base + static_cast<std::size_t>(vertex) * positions.nStride;
    float point[3] = {0.0f, 0.0f, 0.0f};
    if (shorts) {
      for (uint32_t c = 0; c < std::min(positions.n, 3u); ++c) {
        int16_t value = 0;
        // Copied because an element need not sit on a two-byte boundary.
        std::memcpy(&value, element + c * 2, 2);
        point[c] = value;
      }
    } else {
      // At most three floats, and never more bytes than one element of the attribute holds.
      const uint64_t bytes = std::min<uint64_t>(PVRTModelPODDataSize(positions), 12) / 4 * 4;
      // For an 8-byte element two floats are copied and z stays 0.
      std::memcpy(point, element, static_cast<std::size_t>(bytes));
    }
    for (int axis = 0; axis < 3; ++axis) {
      box[axis] = std::min(box[axis], point[axis]);
      box[3 + axis] = std::max(box[3 + axis], point[axis]);
    }
  }
  return box;
}
