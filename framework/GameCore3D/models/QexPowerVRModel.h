// QexPowerVRModel: one drawable instance of a POD model resource: where it stands (translation,
// rotation, scale about an optional centre), its tint, a fixed frame or two blended animations,
// which drawn mesh nodes show, and textures that replace the resource's by name.
//
// Ownership: the model holds one reference on its resource from SetModel to Release (or its
// destruction) and one on every override texture. Animation data is not owned.
//
// Threads: main thread, with the GL context current for drawing and for releasing the last
// reference of a loaded resource.
#pragma once

#include <cstdint>

#include "engine/VyrCore/containers/VyrContainers.h"
#include "engine/VyrCore/math/VyrColour.h"
#include "framework/GameCore3D/models/QexPowerVRAnimation.h"
#include "framework/GameCore3D/models/QexPowerVRModelResource.h"
#include "framework/GameCore3D/models/QexPowerVRTransform.h"

class QexPowerVRModel {
 public:
  // Every blend mode's pass.
  static constexpr int kAllPasses = 0xF;

  // Its maps allocate with `heap`.
  explicit QexPowerVRModel(int heap);
  ~QexPowerVRModel();
  QexPowerVRModel(const QexPowerVRModel&) = delete;
  QexPowerVRModel& operator=(const QexPowerVRModel&) = delete;

  // Releases the current resource, then takes the model resource of that name from the global
  // resource set (loading it on its first reference); false when there is none.
  bool SetModel(const char* name);
  // The same with a given resource (null: false).
  bool SetModel(QexPowerVRModelResource* resource);
  // Drops the resource, every override and the visibility map.
  void Release();
  QexPowerVRModelResource* GetResource() const { return resource_; }

  // Setters mark the transform dirty only when the value changes.
  void SetTranslation(const VyrVector3& translation) { transform_.SetTranslation(translation); }
  void SetScale(const VyrVector3& scale) { transform_.SetScale(scale); }
  void SetScaleCentre(const VyrVector3& centre) { transform_.SetScaleCentre(centre); }
  void SetRotation(const VyrQuaternion& rotation) { transform_.SetRotation(rotation); }
  // Angles in radians about x, y and z, composed as (qy × qz) × qx.
  void SetRotation(const VyrVector3& euler) { transform_.SetRotation(euler); }
  const VyrVector3& GetTranslation() const { return transform_.GetTranslation(); }
  const VyrQuaternion& GetRotation() const { return transform_.GetRotation(); }
  bool IsTransformDirty() const { return transform_.IsDirty(); }
  // Rebuilds the world matrix when dirty.
  void UpdateTransform() { transform_.UpdateTransform(); }
  const PVRTMat4& GetWorld() const { return transform_.GetWorld(); }

  void SetColour(const VyrColour& tint) { tint_ = tint; }
  const VyrColour& GetColour() const { return tint_; }
  // A fixed frame of the scene, or −1 to take the frame from the animations.
  void SetFrame(float frame) { frame_ = frame; }
  float GetFrame() const { return frame_; }
  // 0: the primary animation; 1: the one blended over it (by its blend weight).
  QexPowerVRAnimation& GetAnimation(int index) { return animations_[index == 0 ? 0 : 1]; }

  int GetNumFrames() const { return resource_ != nullptr ? resource_->GetNumFrames() : 0; }
  // The drawn mesh node of that name, or −1 (also without a resource).
  int GetMeshIndex(const VyrString& name) const {
    return resource_ != nullptr ? resource_->GetMeshIndex(name) : -1;
  }

  // Shows or hides a drawn mesh node; indices outside the map are ignored.
  void SetMeshVisible(int mesh_node, bool visible);
  bool IsMeshVisible(int mesh_node) const;
  // Draws `texture` wherever the resource would draw its texture named `name`; null removes the
  // override. A reference is held on the texture while it is set.
  void SetTextureOverride(const VyrString& name, VyrTextureResource* texture);

  // Draws mesh node `mesh_node` (−1: all) in the passes of `pass_mask`; nothing without a resource.
  void Render(int mesh_node = -1, int pass_mask = kAllPasses);
  // Binds the scene camera of that name at the model's frame (fixed, or the primary animation's);
  // false without a resource or for an unknown camera.
  bool BindCamera(const VyrString& name);

 private:
  void ReleaseOverrides();

  QexPowerVRTransform transform_;
  VyrColour tint_ = VyrColour(1.0f, 1.0f, 1.0f, 1.0f);
  QexPowerVRModelResource::TextureMap overrides_;
  QexPowerVRAnimation animations_[2];
  float frame_ = -1.0f;
  QexPowerVRModelResource* resource_ = nullptr;
  VyrVector<uint8_t> visibility_;
};
