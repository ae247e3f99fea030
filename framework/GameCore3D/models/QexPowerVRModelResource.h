// QexPowerVRModelResource: a POD model as an engine resource. Its first reference reads the file
// (CPVRTModelPOD), uploads every mesh to static GL buffers (QexPowerVRMeshBuffers), takes a
// reference on each material's diffuse texture (found in the global resource set, or created from
// the file of the same name beside the model) and makes the 1×1 white tint texture; its last
// reference deletes all of it again.
//
// Drawing uses fixed-function GL ES 1.1: mesh nodes before the first "_uvAnimation" node, each in
// the passes its material's blend mode selects (bit 1 << mode of the pass mask), with the blend
// function of that mode, a tint through texture unit 1, texture animation through the texture
// matrix and, where the device has a matrix palette, skinning (without one, skinned meshes draw in
// their bind pose and the resource warns once when it loads).
//
// States: unloaded --Allocate--> loaded --FreeAllocated--> unloaded. Allocate fails (false, nothing
// kept) for a missing or bad file and, while interleaving is required, for a mesh without
// interleaved data.
//
// Threads: main thread, with the GL context current (also for destruction of a loaded resource).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/VyrCentral/resources/VyrResourceBase.h"
#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/math/VyrColour.h"
#include "engine/VyrCore/strings/VyrString.h"
#include "framework/GameCore3D/math/PVRTMat4.h"
#include "framework/GameCore3D/models/QexPowerVRAnimation.h"
#include "framework/GameCore3D/models/QexPowerVRCamera.h"
#include "framework/GameCore3D/models/QexPowerVRGLExtensions.h"
#include "framework/GameCore3D/models/QexPowerVRMeshBuffers.h"
#include "framework/GameCore3D/scene/CPVRTModelPOD.h"

class VyrTextureResource;

class QexPowerVRModelResource : public VyrResourceBase {
  VYR_RUNTIME_TYPE(QexPowerVRModelResource, VyrResourceBase)

 public:
  // Textures by the name the POD file gives them ("ball.png"); pointers are not owned.
  using TextureMap = VyrMap<VyrString, VyrTextureResource*>;
  using CameraInfo = QexPowerVRCamera::CameraInfo;
  using Box = std::array<float, 6>;

  // `file_name` is a file-system name with its driver ("zqcmn:levels/models/ball.pod"). Nothing is
  // read until the first reference.
  QexPowerVRModelResource(int heap, const char* name, const VyrString& file_name);
  // Frees what is still loaded.
  ~QexPowerVRModelResource() override;

  // Loads everything (see the header comment); true when already loaded.
  bool Allocate(int heap, bool flag) override;
  // Deletes every GL object, releases the material textures and destroys the scene.
  void FreeAllocated() override;
  // Frees the loaded content, keeping the references (a lost GL context); Realloc loads it again.
  void Dealloc();
  bool Realloc();

  // Whether vertex data must be interleaved (default). Off: interleaved meshes are split into one
  // buffer per attribute when loaded. Takes effect at the next Allocate.
  void SetInterleave(bool interleave) { interleave_ = interleave; }

  bool IsLoaded() const { return scene_ != nullptr; }
  const VyrString& GetFileName() const { return file_name_; }
  // The scene while loaded, else null.
  CPVRTModelPOD* GetScene() const { return scene_.get(); }
  int GetNumFrames() const;
  // The first drawn mesh node with exactly this name, or −1.
  int GetMeshIndex(const VyrString& name) const;
  int GetDrawnMeshNodeCount() const { return drawn_mesh_nodes_; }
  // Min x, y, z, max x, y, z of mesh `mesh`'s positions.
  const Box& GetBox(int mesh) const { return boxes_[static_cast<std::size_t>(mesh)]; }
  const QexPowerVRMeshBuffers& GetMeshBuffers(int mesh) const {
    return buffers_[static_cast<std::size_t>(mesh)];
  }
  // The texture loaded for a POD texture name, or null.
  VyrTextureResource* GetTexture(const VyrString& name) const;
  unsigned GetTintTexture() const { return tint_texture_; }
  bool HasMatrixPalette() const { return extensions_.HasMatrixPalette(); }

  // Draws at a fixed frame. `mesh_node` −1 draws every drawn mesh node, else that one; `textures`
  // (may be null) replaces material textures of the same name; `visibility` (may be null) holds one
  // byte per drawn mesh node, 0 hiding it. Nothing is drawn while unloaded.
  void Render(int mesh_node, const PVRTMat4& world, float frame, const VyrColour& tint,
              const TextureMap* textures, int pass_mask, const uint8_t* visibility);
  // The same at the frame of animations[0], with each following animation mixed in while its blend
  // is above 0 (the scene takes one blended frame).
  void Render(int mesh_node, const PVRTMat4& world, const QexPowerVRAnimation* animations, int count,
              const VyrColour& tint, const TextureMap* textures, int pass_mask, const uint8_t* visibility);
  // Draws at the scene's current frame, multiplying the model view by `world`.
  void RenderMeshes(int mesh_node, const PVRTMat4& world, const VyrColour& tint, const TextureMap* textures,
                    int pass_mask, const uint8_t* visibility);

  // Camera `camera` of the scene at `frame`, its position, target and up carried by `world`; false
  // (info untouched) while unloaded or for an unknown camera.
  bool GetCameraInfo(const PVRTMat4& world, float frame, unsigned camera, CameraInfo& info);
  // Loads the camera's projection (aspect 2/3) into GL_PROJECTION and its view into GL_MODELVIEW;
  // false, changing nothing, as GetCameraInfo.
  bool BindCamera(const PVRTMat4& world, float frame, unsigned camera);
  // The camera whose node has that name (searched from the first camera node on).
  bool BindCamera(const PVRTMat4& world, float frame, const VyrString& name);

 private:
  bool LoadVBOs(int heap);
  bool LoadTextures(int heap);
  void RenderMesh(int node, const VyrColour& tint, const TextureMap* textures);
  // The material texture of a node, or the override of the same name.
  VyrTextureResource* TextureOf(const SPODNode& node, const TextureMap* textures) const;
  void LoadTextureMatrix(const SPODNode& animation_node) const;
  void DrawSkinned(int node, const SPODMesh& mesh);
  void DrawMesh(const SPODMesh& mesh, uint32_t first_triangle, uint32_t triangles) const;

  VyrString file_name_;
  std::unique_ptr<CPVRTModelPOD> scene_;
  int drawn_mesh_nodes_ = 0;
  bool interleave_ = true;
  QexPowerVRGLExtensions extensions_;
  VyrVector<QexPowerVRMeshBuffers> buffers_;
  VyrVector<Box> boxes_;
  VyrVector<VyrTextureResource*> material_textures_;  // a reference held on each non-null one
  VyrVector<int> material_animation_nodes_;           // texture-animation node, or −1
  TextureMap textures_;
  unsigned tint_texture_ = 0;
};
