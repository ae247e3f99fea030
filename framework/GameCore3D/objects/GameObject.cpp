// GameObject: placement from an object-list definition and the model's drawing.
#include "framework/GameCore3D/objects/GameObject.h"

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "framework/GameCore3D/objects/GameObjectDef.h"
#include "framework/GameCore3D/objects/ObjectDef.h"

namespace {

constexpr int kOpaquePass = 1;
constexpr int kTransparentPass = 2;

}  // namespace

GameObject::GameObject(GameMain* owner_phase) : owner(owner_phase) {}

GameObject::GameObject(const GameObjectDef& definition) : owner(definition.owner) {
  const ObjectDef* entry = definition.definition;
  // Without an entry only the owner is set, and the other fields keep the defaults given in the
  // header.
  if (entry == nullptr) return;
  name = entry->name;
  position = entry->position;
  further = entry->further;
  type = entry->type;
  // A stored scale of 0 is read as 1, because Tick hands this value to the model on all three
  // axes; 2.5 stays 2.5.
  scale = entry->scale == 0.0f ? 1.0f : entry->scale;
  if (!entry->HasModel()) return;
  auto* resource = VyrCast<QexPowerVRModelResource>(VyrGlobalResourceSet::FetchResource(entry->model_name));
  // With no usable resource the object stays valid but has no model, so Tick and both draw methods
  // do nothing.
  if (resource == nullptr) return;
  model = std::make_unique<QexPowerVRModel>(0);
  model->SetModel(resource);
}

GameObject::~GameObject() = default;

void GameObject::Tick(float /*dt*/) {
  if (model == nullptr) return;
  // Both fields are public and may change at any time; a change reaches the model at the next
  // Tick.
  model->SetScale(VyrVector3(scale, scale, scale));
  model->SetTranslation(position);
}

void GameObject::Draw() {
  if (model != nullptr) model->Render(-1, kOpaquePass);
}

void GameObject::DrawTransparency() {
  if (model != nullptr) model->Render(-1, kTransparentPass);
}
