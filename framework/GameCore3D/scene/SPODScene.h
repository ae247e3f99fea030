// SPODScene: the records of a POD scene ("AB.POD.2.0") as the reader fills them: cameras, lights,
// meshes with their vertex attributes, nodes with still values and animation tracks, textures,
// materials and the scene's counts. Arrays are owned vectors; a count field states how many
// records the file declared and, once the reader has checked the scene, equals the array's size.
//
// Node order: the first nNumMeshNode nodes draw meshes, then one node per light, then one per
// camera, then plain nodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/GameCore3D/math/PVRTMatrix.h"

// Element types of vertex data.
enum EPVRTDataType : uint32_t {
  EPODDataNone = 0,
  EPODDataFloat = 1,
  EPODDataInt = 2,
  EPODDataUnsignedShort = 3,
  EPODDataRGBA = 4,
  EPODDataARGB = 5,
  EPODDataD3DCOLOR = 6,
  EPODDataUBYTE4 = 7,
  EPODDataDEC3N = 8,
  EPODDataFixed16_16 = 9,
  EPODDataUnsignedByte = 10,
  EPODDataShort = 11,
  EPODDataShortNorm = 12,
  EPODDataByte = 13,
  EPODDataByteNorm = 14,
};

// Node animation flags (bits 4 and 5 of the same word carry a mesh node's blend mode).
enum EPODAnimationData : uint32_t {
  ePODHasPositionAni = 1u << 0,
  ePODHasRotationAni = 1u << 1,
  ePODHasScaleAni = 1u << 2,
  ePODHasMatrixAni = 1u << 3,
};

// Bit 0 of SPODScene::nFlags: values are 16.16 fixed point.
constexpr uint32_t PVRTMODELPODSF_FIXED = 1u;

// One vertex attribute. With the mesh's interleaved block present, its data is at byte nOffset of
// that block and pData is empty; otherwise pData holds the attribute's own array. n == 0: absent.
struct CPODData {
  EPVRTDataType eType = EPODDataNone;
  uint32_t n = 0;
  uint32_t nStride = 0;
  uint32_t nOffset = 0;
  std::vector<uint8_t> pData;
};

// Skinning batches of a mesh: each batch draws a run of triangles with up to nBatchBoneMax bones.
struct CPVRTBoneBatches {
  std::vector<int32_t> pnBatches;       // nBatchBoneMax node indices per batch
  std::vector<int32_t> pnBatchBoneCnt;  // bones used by each batch
  std::vector<int32_t> pnBatchOffset;   // first triangle of each batch
  uint32_t nBatchBoneMax = 0;
  uint32_t nBatchCnt = 0;

  void Release() { *this = CPVRTBoneBatches(); }
};

struct SPODCamera {
  int32_t nIdxTarget = -1;
  float fFOV = 0.0f;
  float fFar = 0.0f;
  float fNear = 0.0f;
  std::vector<float> pfAnimFOV;  // one per frame, or empty
};

struct SPODLight {
  int32_t nIdxTarget = -1;
  float pfColour[3] = {0.0f, 0.0f, 0.0f};
  uint32_t eType = 0;
};

struct SPODMesh {
  uint32_t nNumVertex = 0;
  uint32_t nNumFaces = 0;
  uint32_t nNumUVW = 0;
  CPODData sFaces;  // 16-bit indices, always a separate array
  std::vector<uint32_t> pnStripLength;
  uint32_t nNumStrips = 0;
  CPODData sVertex;
  CPODData sNormals;
  CPODData sTangents;
  CPODData sBinormals;
  std::vector<CPODData> psUVW;
  CPODData sVtxColours;
  CPODData sBoneIdx;
  CPODData sBoneWeight;
  std::vector<uint8_t> pInterleaved;  // empty when every attribute holds its own array
  CPVRTBoneBatches sBoneBatches;
};

struct SPODNode {
  int32_t nIdx = -1;  // its mesh, light or camera
  std::string pszName;
  int32_t nIdxMaterial = -1;
  int32_t nIdxParent = -1;
  uint32_t nAnimFlags = 0;
  std::vector<float> pfAnimPosition;  // 3 per frame, or one still value
  std::vector<float> pfAnimRotation;  // 4 per frame, or one still value
  std::vector<float> pfAnimScale;     // 7 per frame, or one still value
  std::vector<float> pfAnimMatrix;    // 16 per frame
};

struct SPODTexture {
  std::string pszName;
};

struct SPODMaterial {
  std::string pszName;
  int32_t nIdxTexDiffuse = -1;
  float fMatOpacity = 1.0f;
  float pfMatAmbient[3] = {0.0f, 0.0f, 0.0f};
  float pfMatDiffuse[3] = {0.0f, 0.0f, 0.0f};
  float pfMatSpecular[3] = {0.0f, 0.0f, 0.0f};
  float fMatShininess = 0.0f;
  std::string pszEffectFile;
  std::string pszEffectName;
};

struct SPODScene {
  float pfColourBackground[3] = {0.0f, 0.0f, 0.0f};
  float pfColourAmbient[3] = {0.0f, 0.0f, 0.0f};
  uint32_t nNumCamera = 0;
  std::vector<SPODCamera> pCamera;
  uint32_t nNumLight = 0;
  std::vector<SPODLight> pLight;
  uint32_t nNumMesh = 0;
  std::vector<SPODMesh> pMesh;
  uint32_t nNumNode = 0;
  uint32_t nNumMeshNode = 0;
  std::vector<SPODNode> pNode;
  uint32_t nNumTexture = 0;
  std::vector<SPODTexture> pTexture;
  uint32_t nNumMaterial = 0;
  std::vector<SPODMaterial> pMaterial;
  uint32_t nNumFrame = 0;
  uint32_t nFlags = 0;
};
