// QexPowerVRMeshNodes: see QexPowerVRMeshNodes.h.
#include "framework/GameCore3D/models/QexPowerVRMeshNodes.h"

// Selects nodes of a POD scene by name, flag bits and visibility. The count found here bounds both
// the mesh lookup and the draw list, so neither reaches the first helper node or anything after
// it. Blend modes are written into the node flags at load and read back through BlendMode when a
// draw list is built.
int QexPowerVRMeshNodes::DrawnMeshNodeCount(const SPODScene& scene) {
  for (uint32_t i = 0; i < scene.nNumMeshNode; ++i) {
    if (scene.pNode[i].pszName.find("_uvAnimation") != std::string::npos) return static_cast<int>(i);
  }
  return static_cast<int>(scene.nNumMeshNode);
}

int QexPowerVRMeshNodes::GetMeshIndex(const SPODScene& scene, int drawn_count, const VyrString& name) {
  for (int i = 0; i < drawn_count; ++i) {
    if (scene.pNode[static_cast<std::size_t>(i)].pszName == name.c_str()) return i;
  }
  return -1;
}

void QexPowerVRMeshNodes::ApplyBlendModes(SPODScene& scene, const std::vector<int>& material_blend_modes) {
  for (SPODNode& node : scene.pNode) {
    if (node.nIdxMaterial < 0 || static_cast<std::size_t>(node.nIdxMaterial) >= material_blend_modes.size())
      continue;
    const int mode = material_blend_modes[static_cast<std::size_t>(node.nIdxMaterial)];
    // Mode 2 sets 0x20. The OR keeps the low four animation bits and does not clear mode bits
    // already there.
    if (mode != 0) node.nAnimFlags |= static_cast<uint32_t>(mode & 3) << 4;
  }
}

int QexPowerVRMeshNodes::TextureAnimationNode(const SPODScene& scene, const VyrString& material_name) {
  const std::string wanted = std::string(material_name.c_str()) + "_uvAnimation";
  for (std::size_t i = 0; i < scene.pNode.size(); ++i) {
    // A node of the right name with none of bits 0 to 3 set is passed over and the search goes on.
    if (scene.pNode[i].pszName == wanted && (scene.pNode[i].nAnimFlags & 0xFu) != 0)
      return static_cast<int>(i);
  }
  return -1;
}

std::vector<int> QexPowerVRMeshNodes::NodesToDraw(const SPODScene& scene, int drawn_count, int mesh_node,
                                                  int pass_mask, const uint8_t* visibility) {
  std::vector<int> nodes;
  const int first = mesh_node < 0 ? 0 : mesh_node;
  // For an index at or past drawn_count, end equals first and the list stays empty: 7 with 5 drawn
  // gives the range 7 to 7.
  const int end = mesh_node < 0 ? drawn_count : (mesh_node < drawn_count ? mesh_node + 1 : mesh_node);
  for (int i = first; i < end; ++i) {
    const bool visible = visibility == nullptr || visibility[i] != 0;
    // A pass_mask of 5 (binary 101) admits modes 0 and 2.
    if (visible && (pass_mask & (1 << BlendMode(scene.pNode[static_cast<std::size_t>(i)]))) != 0)
      nodes.push_back(i);
  }
  return nodes;
}
