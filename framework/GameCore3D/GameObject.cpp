// GameObject: placement from an object-list definition and the model's drawing.
#include "GameCore3D/GameObject.h"

#include "GameCore3D/GameObjectDef.h"
#include "GameCore3D/ObjectDef.h"

// Fills a game object's name, placement, type and scale from its object-list entry, if there is
// one; ticking and drawing do nothing here.
GameObject::GameObject(GameMain* owner_phase) : owner(owner_phase) {}

GameObject::GameObject(const GameObjectDef& definition) : owner(definition.owner) {
  const ObjectDef* entry = definition.definition;
  if (entry == nullptr) return;
  name = entry->name;
  position = entry->position;
  further = entry->further;
  type = entry->type;
  // A scale of 0 counts as not set and becomes 1.
  scale = entry->scale == 0.0f ? 1.0f : entry->scale;
}

GameObject::~GameObject() = default;

void GameObject::Tick(float /*dt*/) {}

void GameObject::Draw() {}

void GameObject::DrawTransparency() {}
