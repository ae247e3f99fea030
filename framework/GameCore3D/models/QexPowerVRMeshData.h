// QexPowerVRMeshData: what the model resource needs to know about a mesh's vertex data before it
// uploads it: whether every mesh is interleaved (one buffer per mesh), and the mesh's axis-aligned
// bounding box from its positions.
#pragma once

#include <array>

#include "framework/GameCore3D/scene/SPODScene.h"

class QexPowerVRMeshData {
 public:
  QexPowerVRMeshData() = delete;

  // True when every mesh holds an interleaved block; otherwise logs "Unable to generate VBOs for
  // '%s'; vertex data must be interleaved." with `file_name` and returns false.
  static bool CheckInterleaved(const SPODScene& scene, const char* file_name);
  // Min x, y, z, max x, y, z over the positions (16-bit integers for the short type, with two or
  // three components, z 0 for two; else three floats). Without positions: +max three times, then
  // −max three times.
  static std::array<float, 6> Box(const SPODMesh& mesh);
};
