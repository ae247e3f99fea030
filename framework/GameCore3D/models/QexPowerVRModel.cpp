// QexPowerVRModel: see QexPowerVRModel.h.
#include "framework/GameCore3D/models/QexPowerVRModel.h"

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "engine/VyrGfx/VyrTextureResource.h"

// Keeps the state of one model instance and hands it to a resource for drawing. Binding a resource
// drops the earlier one, takes a reference and sizes the visibility map; drawing refreshes the
// world matrix and passes it on with the tint, the overrides and either a fixed frame or the two
// animations. Overrides and visibility last for one binding, so they have to be set again after
// each SetModel.
QexPowerVRModel::QexPowerVRModel(int heap) : overrides_(heap), visibility_(heap) {}

QexPowerVRModel::~QexPowerVRModel() { Release(); }

bool QexPowerVRModel::SetModel(const char* name) {
  // The old resource goes before the lookup, so a failed lookup leaves the model empty instead of
  // showing the old one.
  Release();
  auto* resource = VyrCast<QexPowerVRModelResource>(VyrGlobalResourceSet::FetchResource(name));
  if (resource == nullptr) {
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "QexPowerVRModel: no model resource '%s'",
                name != nullptr ? name : "(null)");
    return false;
  }
  return SetModel(resource);
}

bool QexPowerVRModel::SetModel(QexPowerVRModelResource* resource) {
  Release();
  if (resource == nullptr) return false;
  // The first reference loads the resource, and the node count read below is 0 until it is loaded.
  resource->AddRef(false);
  resource_ = resource;
  visibility_.assign(static_cast<std::size_t>(resource->GetDrawnMeshNodeCount()), 1);
  return true;
}

void QexPowerVRModel::ReleaseOverrides() {
  for (auto& [name, texture] : overrides_) texture->RemoveRef();
  overrides_.clear();
}

void QexPowerVRModel::Release() {
  ReleaseOverrides();
  visibility_.clear();
  if (resource_ != nullptr) {
    QexPowerVRModelResource* resource = resource_;
    // The member is cleared first, so the model does not point at a resource whose last reference
    // is being dropped.
    resource_ = nullptr;
    resource->RemoveRef();
  }
}

void QexPowerVRModel::SetMeshVisible(int mesh_node, bool visible) {
  if (mesh_node < 0 || static_cast<std::size_t>(mesh_node) >= visibility_.size()) return;
  visibility_[static_cast<std::size_t>(mesh_node)] = visible ? 1 : 0;
}

bool QexPowerVRModel::IsMeshVisible(int mesh_node) const {
  return mesh_node >= 0 && static_cast<std::size_t>(mesh_node) < visibility_.size() &&
         visibility_[static_cast<std::size_t>(mesh_node)] != 0;
}

void QexPowerVRModel::SetTextureOverride(const VyrString& name, VyrTextureResource* texture) {
  // The new reference is taken before the old one is dropped; otherwise setting the same texture
  // again could bring its count to zero in between.
  if (texture != nullptr) texture->AddRef(false);
  const auto found = overrides_.find(name);
  if (found != overrides_.end()) {
    found->second->RemoveRef();
    overrides_.erase(found);
  }
  if (texture != nullptr) overrides_[name] = texture;
}

void QexPowerVRModel::Render(int mesh_node, int pass_mask) {
  if (resource_ == nullptr) return;
  UpdateTransform();
  // The map is sized when the model is bound; a resource loaded later has its nodes shown.
  const uint8_t* visibility =
      visibility_.size() == static_cast<std::size_t>(resource_->GetDrawnMeshNodeCount()) ? visibility_.data()
                                                                                         : nullptr;
  // With no overrides, null spares the resource a name lookup for each textured node it draws.
  const QexPowerVRModelResource::TextureMap* overrides = overrides_.empty() ? nullptr : &overrides_;
  if (frame_ != -1.0f) {
    resource_->Render(mesh_node, GetWorld(), frame_, tint_, overrides, pass_mask, visibility);
  } else {
    resource_->Render(mesh_node, GetWorld(), animations_, 2, tint_, overrides, pass_mask, visibility);
  }
}

bool QexPowerVRModel::BindCamera(const VyrString& name) {
  if (resource_ == nullptr) return false;
  UpdateTransform();
  // The second animation has no say here, whatever its blend weight, while Render passes both.
  const float frame = frame_ != -1.0f ? frame_ : animations_[0].GetFrame();
  return resource_->BindCamera(GetWorld(), frame, name);
}
