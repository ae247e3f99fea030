// PodFileWriter: serialises a PodScene as a POD file, version "AB.POD.2.0": nested blocks, each a
// marker {u32 tag, u32 length} with its payload, a block of blocks closing with the marker
// 0x80000000 | tag and length 0. The writer checks the scene first (indices in range, tracks of
// frames × width floats, at most 65,536 vertices per mesh, nodes ordered mesh nodes then cameras)
// so it never writes a file whose counts disagree with its blocks. Little-endian, 32-bit values.
#pragma once

#include <string>

#include "podwrite/PodScene.h"

class PodFileWriter {
 public:
  PodFileWriter() = delete;

  // The file's bytes in `bytes`; false with `error` for an inconsistent scene.
  static bool Write(const PodScene& scene, std::string& bytes, std::string& error);

  // Block tags the writer uses, named for readers and tests.
  enum Tag : uint32_t {
    kVersion = 1000,
    kScene = 1001,
    kSceneBackground = 2000,
    kSceneAmbient = 2001,
    kSceneCameraCount = 2002,
    kSceneLightCount = 2003,
    kSceneMeshCount = 2004,
    kSceneNodeCount = 2005,
    kSceneMeshNodeCount = 2006,
    kSceneTextureCount = 2007,
    kSceneMaterialCount = 2008,
    kSceneFrameCount = 2009,
    kSceneCamera = 2010,
    kSceneLight = 2011,
    kSceneMesh = 2012,
    kSceneNode = 2013,
    kSceneTexture = 2014,
    kSceneMaterial = 2015,
    kSceneFlags = 2016,
    kMaterialName = 3000,
    kMaterialTexture = 3001,
    kMaterialOpacity = 3002,
    kMaterialAmbient = 3003,
    kMaterialDiffuse = 3004,
    kMaterialSpecular = 3005,
    kMaterialShininess = 3006,
    kTextureFileName = 4000,
    kNodeIndex = 5000,
    kNodeName = 5001,
    kNodeMaterial = 5002,
    kNodeParent = 5003,
    kNodePosition = 5004,
    kNodeRotation = 5005,
    kNodeScale = 5006,
    kNodeAnimPositions = 5007,
    kNodeAnimRotations = 5008,
    kNodeAnimScales = 5009,
    kNodeAnimFlags = 5012,
    kMeshVertexCount = 6000,
    kMeshFaceCount = 6001,
    kMeshUvwCount = 6002,
    kMeshFaces = 6003,
    kMeshStripCount = 6005,
    kMeshPositions = 6006,
    kMeshNormals = 6007,
    kMeshUvw = 6010,
    kMeshInterleaved = 6014,
    kCameraTarget = 8000,
    kCameraFov = 8001,
    kCameraFar = 8002,
    kCameraNear = 8003,
    kCameraAnimFov = 8004,
    kDataType = 9000,
    kDataComponents = 9001,
    kDataStride = 9002,
    kData = 9003,
  };
  static constexpr uint32_t kEndBit = 0x80000000u;
  // Element types of vertex data.
  static constexpr uint32_t kDataTypeFloat = 1;
  static constexpr uint32_t kDataTypeUnsignedShort = 3;
  // Floats per frame of an animated scale (x, y, z and four further values).
  static constexpr uint32_t kScaleRecordFloats = 7;
};
