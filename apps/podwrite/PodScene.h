// PodScene: the content of one POD scene file as the writer takes it: triangle meshes with
// interleaved float vertices (position, normal, texture coordinate: 8 floats, 32 bytes) and 16-bit
// indices, textures, materials, cameras and a node hierarchy with optional per-frame tracks.
//
// Node order is the file's: mesh nodes first, then camera nodes, then the rest (no lights). A
// node's parent is an index into the same list, -1 for a root.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct PodMesh {
  static constexpr uint32_t kFloatsPerVertex = 8;  // x y z, nx ny nz, u v
  std::vector<float> vertices;                     // interleaved, kFloatsPerVertex per vertex
  std::vector<uint16_t> indices;                   // triangle list
  uint32_t VertexCount() const { return static_cast<uint32_t>(vertices.size() / kFloatsPerVertex); }
};

struct PodMaterial {
  std::string name;  // its suffix after the first "_" selects blending and mipmaps
  int32_t texture = -1;
  float opacity = 1.0f;
  std::array<float, 3> ambient{0.4f, 0.4f, 0.4f};
  std::array<float, 3> diffuse{1.0f, 1.0f, 1.0f};
  std::array<float, 3> specular{0.0f, 0.0f, 0.0f};
  float shininess = 0.0f;
};

struct PodCamera {
  int32_t target = -1;
  float fov = 0.8f;  // radians
  float far_plane = 500.0f;
  float near_plane = 0.1f;
  std::vector<float> animated_fov;  // one per frame, or empty
};

struct PodNode {
  std::string name;
  int32_t object = -1;  // mesh or camera index; -1 for a plain node
  int32_t material = -1;
  int32_t parent = -1;
  std::array<float, 3> position{0.0f, 0.0f, 0.0f};
  std::array<float, 4> rotation{0.0f, 0.0f, 0.0f, 1.0f};  // quaternion x y z w
  std::array<float, 3> scale{1.0f, 1.0f, 1.0f};
  // Per-frame tracks, empty when still: 3, 4 and 3 floats per frame.
  std::vector<float> positions;
  std::vector<float> rotations;
  std::vector<float> scales;
};

struct PodScene {
  std::array<float, 3> background{0.0f, 0.0f, 0.0f};
  std::array<float, 3> ambient{0.2f, 0.2f, 0.2f};
  uint32_t frames = 0;
  std::vector<PodMesh> meshes;
  std::vector<std::string> textures;  // file names, found beside the model
  std::vector<PodMaterial> materials;
  std::vector<PodCamera> cameras;
  std::vector<PodNode> nodes;
  uint32_t mesh_nodes = 0;  // the first mesh_nodes nodes draw meshes
};
