// PVRTModelPODTools: conversions and measures over a read POD scene: element sizes and component
// counts of the data types, index counts, interleaving a mesh's vertex attributes into one block
// and back, and converting a fixed-point scene to floats.
#pragma once

#include <array>
#include <cstdint>

#include "framework/GameCore3D/scene/SPODScene.h"

// Bytes of one element: 4 for 32-bit and packed four-byte types, 2 for 16-bit, 1 for bytes.
unsigned PVRTModelPODDataTypeSize(EPVRTDataType type);
// Components packed in one element: 4 for the packed colour types, 3 for DEC3N, 1 for the plain
// numeric types, 0 for none and unknown types.
unsigned PVRTModelPODDataTypeComponentCount(EPVRTDataType type);
// Bytes of one vertex of an attribute (element size × components n).
uint64_t PVRTModelPODDataSize(const CPODData& data);
// Whether the mesh's vertices carry bone indices (it is drawn with a matrix palette).
inline bool PVRTModelPODIsSkinned(const SPODMesh& mesh) { return mesh.sBoneIdx.n > 0; }

// Indices the mesh draws: with strips the sum of (length + 2), else faces × 3.
uint64_t PVRTModelPODCountIndices(const SPODMesh& mesh);

// The vertex attributes of a mesh in declaration order (positions, normals, tangents, binormals,
// texture channels, colours, bone indices, bone weights); absent ones have n == 0.
template <typename Mesh, typename Visit>
void PVRTModelPODForEachAttribute(Mesh& mesh, Visit visit) {
  visit(mesh.sVertex);
  visit(mesh.sNormals);
  visit(mesh.sTangents);
  visit(mesh.sBinormals);
  for (auto& channel : mesh.psUVW) visit(channel);
  visit(mesh.sVtxColours);
  visit(mesh.sBoneIdx);
  visit(mesh.sBoneWeight);
}

// Moves a mesh's attributes into one interleaved block (stride = the sum of their sizes, offsets
// in declaration order) or, when it is interleaved, back into one packed array each. The mesh
// must have passed PVRTModelPODCheck.
void PVRTModelPODToggleInterleaved(int heap, SPODMesh& mesh);
// Converts a scene flagged as 16.16 fixed point to floats and clears the flag; no-op otherwise.
void PVRTModelPODToggleFixedPoint(SPODScene& scene);
