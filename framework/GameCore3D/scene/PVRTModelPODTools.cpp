// PVRTModelPODTools: see PVRTModelPODTools.h.
#include "framework/GameCore3D/scene/PVRTModelPODTools.h"

#include <bit>
#include <cstring>

// Measures POD mesh data and rewrites how it is stored. Toggling a mesh moves its vertex
// attributes between separate arrays and one shared block, and whether pInterleaved is empty
// decides the direction. The fixed-point pass reads stored bit patterns as 16.16 integers, writes
// floats over them and then clears the scene flag. Both work through the same attribute visitor,
// so size, stride and offset must agree with the storage in use at every step.
unsigned PVRTModelPODDataTypeSize(EPVRTDataType type) {
  switch (type) {
    case EPODDataFloat:
    case EPODDataInt:
    case EPODDataRGBA:
    case EPODDataARGB:
    case EPODDataD3DCOLOR:
    case EPODDataUBYTE4:
    case EPODDataDEC3N:
    case EPODDataFixed16_16:
      return 4;
    case EPODDataUnsignedShort:
    case EPODDataShort:
    case EPODDataShortNorm:
      return 2;
    case EPODDataUnsignedByte:
    case EPODDataByte:
    case EPODDataByteNorm:
      return 1;
    default:
      return 0;
  }
}

// Relies on the numeric order of the enum: RGBA to UBYTE4 are 4 to 7, and DEC3N is 8, so it must
// be tested before the wider range 1 to 14 that contains it.
unsigned PVRTModelPODDataTypeComponentCount(EPVRTDataType type) {
  if (type >= EPODDataRGBA && type <= EPODDataUBYTE4) return 4;
  if (type == EPODDataDEC3N) return 3;
  if (type >= EPODDataFloat && type <= EPODDataByteNorm) return 1;
  return 0;
}

// Here n counts elements, not packed components: three floats give 4 × 3 = 12 bytes, one RGBA
// gives 4 × 1 = 4.
uint64_t PVRTModelPODDataSize(const CPODData& data) {
  return static_cast<uint64_t>(PVRTModelPODDataTypeSize(data.eType)) * data.n;
}

uint64_t PVRTModelPODCountIndices(const SPODMesh& mesh) {
  if (mesh.nNumStrips == 0) return static_cast<uint64_t>(mesh.nNumFaces) * 3;
  uint64_t count = 0;
  // Bounded by the declared count and by the array, so a count larger than the array reads nothing
  // past its end. Lengths 4 and 2 give 6 + 4 = 10.
  for (uint32_t i = 0; i < mesh.nNumStrips && i < mesh.pnStripLength.size(); ++i) {
    count += static_cast<uint64_t>(mesh.pnStripLength[i]) + 2;
  }
  return count;
}

namespace {

void Interleave(SPODMesh& mesh) {
  uint32_t stride = 0;
  PVRTModelPODForEachAttribute(mesh, [&](CPODData& data) {
    if (data.n != 0) stride += static_cast<uint32_t>(PVRTModelPODDataSize(data));
  });
  mesh.pInterleaved.assign(static_cast<std::size_t>(mesh.nNumVertex) * stride, 0);
  uint32_t offset = 0;
  PVRTModelPODForEachAttribute(mesh, [&](CPODData& data) {
    if (data.n == 0) return;
    const auto size = static_cast<uint32_t>(PVRTModelPODDataSize(data));
    for (uint32_t vertex = 0; vertex < mesh.nNumVertex; ++vertex) {
      // The source is still read with the attribute's old nStride, so padding in its own array is
      // dropped. The new stride may be stored only after this loop.
      std::memcpy(&mesh.pInterleaved[static_cast<std::size_t>(vertex) * stride + offset],
                  &data.pData[static_cast<std::size_t>(vertex) * data.nStride], size);
    }
    data.pData.clear();
    data.nOffset = offset;
    data.nStride = stride;
    // Three-float positions and normals with a two-float UV get offsets 0, 12 and 24 in a stride
    // of 32.
    offset += size;
  });
}

void Deinterleave(SPODMesh& mesh) {
  PVRTModelPODForEachAttribute(mesh, [&](CPODData& data) {
    if (data.n == 0) return;
    const auto size = static_cast<uint32_t>(PVRTModelPODDataSize(data));
    data.pData.assign(static_cast<std::size_t>(mesh.nNumVertex) * size, 0);
    for (uint32_t vertex = 0; vertex < mesh.nNumVertex; ++vertex) {
      // nOffset and nStride must still describe the shared block here; they are reset to the
      // packed layout after the copy.
      std::memcpy(&data.pData[static_cast<std::size_t>(vertex) * size],
                  &mesh.pInterleaved[static_cast<std::size_t>(vertex) * data.nStride + data.nOffset], size);
    }
    data.nOffset = 0;
    data.nStride = size;
  });
  // Cleared last because each attribute copies out of it, and its emptiness makes the next toggle
  // interleave.
  mesh.pInterleaved.clear();
}

// The float carries the raw bits of an integer, hence a bit cast and not a conversion. Bits
// 0x00018000 are 98304, and 98304 / 65536 = 1.5.
float FixedToFloat(float stored) { return static_cast<float>(std::bit_cast<int32_t>(stored)) / 65536.0f; }

void ToFloats(float* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) values[i] = FixedToFloat(values[i]);
}
void ToFloats(std::vector<float>& values) { ToFloats(values.data(), values.size()); }

// Fixed-point vertex attributes become float attributes of the same size, in place.
void ToFloats(SPODMesh& mesh) {
  PVRTModelPODForEachAttribute(mesh, [&](CPODData& data) {
    if (data.n == 0 || data.eType != EPODDataFixed16_16) return;
    // nOffset counts only inside the shared block; an attribute's own array starts at its first
    // byte.
    uint8_t* base = mesh.pInterleaved.empty() ? data.pData.data() : mesh.pInterleaved.data() + data.nOffset;
    for (uint32_t vertex = 0; vertex < mesh.nNumVertex; ++vertex) {
      for (uint32_t component = 0; component < data.n; ++component) {
        uint8_t* element = base + static_cast<std::size_t>(vertex) * data.nStride + component * 4u;
        float value = 0.0f;
        // Copied through a local because a position in a byte buffer need not be aligned for a
        // float.
        std::memcpy(&value, element, 4);
        value = FixedToFloat(value);
        std::memcpy(element, &value, 4);
      }
    }
    data.eType = EPODDataFloat;
  });
}

}  // namespace

void PVRTModelPODToggleInterleaved(int /*heap*/, SPODMesh& mesh) {
  if (mesh.pInterleaved.empty()) {
    Interleave(mesh);
  } else {
    Deinterleave(mesh);
  }
}

void PVRTModelPODToggleFixedPoint(SPODScene& scene) {
  if ((scene.nFlags & PVRTMODELPODSF_FIXED) == 0) return;
  ToFloats(scene.pfColourBackground, 3);
  ToFloats(scene.pfColourAmbient, 3);
  for (SPODCamera& camera : scene.pCamera) {
    camera.fFOV = FixedToFloat(camera.fFOV);
    camera.fFar = FixedToFloat(camera.fFar);
    camera.fNear = FixedToFloat(camera.fNear);
    ToFloats(camera.pfAnimFOV);
  }
  for (SPODLight& light : scene.pLight) ToFloats(light.pfColour, 3);
  for (SPODNode& node : scene.pNode) {
    ToFloats(node.pfAnimPosition);
    ToFloats(node.pfAnimRotation);
    ToFloats(node.pfAnimScale);
    ToFloats(node.pfAnimMatrix);
  }
  for (SPODMaterial& material : scene.pMaterial) {
    material.fMatOpacity = FixedToFloat(material.fMatOpacity);
    ToFloats(material.pfMatAmbient, 3);
    ToFloats(material.pfMatDiffuse, 3);
    ToFloats(material.pfMatSpecular, 3);
    material.fMatShininess = FixedToFloat(material.fMatShininess);
  }
  for (SPODMesh& mesh : scene.pMesh) ToFloats(mesh);
  // A second conversion would take float bits for integers; with the flag cleared, a repeated call
  // returns at once.
  scene.nFlags &= ~PVRTMODELPODSF_FIXED;
}
