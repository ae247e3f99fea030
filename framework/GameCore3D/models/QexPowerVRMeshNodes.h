// QexPowerVRMeshNodes: which mesh nodes of a POD scene a model draws, and in which pass. Mesh
// nodes from the first one whose name contains "_uvAnimation" on are texture-animation helpers and
// are never drawn. A node's blend mode sits in bits 4 and 5 of its flags word; a pass mask selects
// modes by bit (1 << mode).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/VyrCore/strings/VyrString.h"
#include "framework/GameCore3D/scene/CPVRTModelPOD.h"

class QexPowerVRMeshNodes {
 public:
  QexPowerVRMeshNodes() = delete;

  // Mesh nodes before the first one whose name contains "_uvAnimation".
  static int DrawnMeshNodeCount(const SPODScene& scene);
  // The first drawn mesh node with exactly this name, or −1.
  static int GetMeshIndex(const SPODScene& scene, int drawn_count, const VyrString& name);
  static int BlendMode(const SPODNode& node) { return static_cast<int>((node.nAnimFlags >> 4) & 3u); }
  // Ors each material's non-zero blend mode (indexed like the scene's materials) into the flags
  // of every node that uses the material.
  static void ApplyBlendModes(SPODScene& scene, const std::vector<int>& material_blend_modes);
  // The node named material name + "_uvAnimation" that has animation, or −1.
  static int TextureAnimationNode(const SPODScene& scene, const VyrString& material_name);
  // The nodes to draw, in order: every drawn mesh node for mesh_node −1, else that node when it is
  // below drawn_count; each only when `visibility` is null or its byte is non-zero and the pass
  // mask has its blend mode's bit.
  static std::vector<int> NodesToDraw(const SPODScene& scene, int drawn_count, int mesh_node, int pass_mask,
                                      const uint8_t* visibility);
};
