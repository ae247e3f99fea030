// GloryCamBounds: defaults and the definition's attributes.
#include "game/gameplay/world/GloryCamBounds.h"

#include "framework/GameCore3D/math/MathFuncs.h"
#include "framework/GameCore3D/objects/GameObjectDef.h"
#include "framework/GameCore3D/objects/ObjectList.h"
#include "game/gameplay/world/GloryCam.h"
#include "game/gameplay/world/ObjectFloatAttribute.h"

// Builds a level object that only carries camera settings. The constructor first fills in
// defaults, then reads the definition's attributes by name over them and stores them through
// SetBounds, which callers may also use later to replace all three values.
std::unique_ptr<GameObject> GloryCamBounds::CreateGloryCamBounds(const GameObjectDef& definition) {
  return std::make_unique<GloryCamBounds>(definition);
}

GloryCamBounds::GloryCamBounds(const GameObjectDef& definition)
    : GameObject(definition),
      field_of_view_(kDefaultFieldOfView),
      trigger_zone_x_(GloryCam::kDefaultTriggerZone.x),
      trigger_zone_z_(GloryCam::kDefaultTriggerZone.z) {
  const ObjectDef* entry = definition.definition;
  // Without an entry or attributes there is nothing to look up, and the defaults stand.
  if (entry == nullptr || entry->attribute_start < 0) return;
  // Each current value is passed as the fallback, so an absent attribute leaves its field
  // unchanged.
  SetBounds(ObjectFloatAttribute(entry, "fov", field_of_view_),
            ObjectFloatAttribute(entry, "trigger_zone_x", trigger_zone_x_),
            ObjectFloatAttribute(entry, "trigger_zone_z", trigger_zone_z_));
}

void GloryCamBounds::SetBounds(float field_of_view, float trigger_zone_x, float trigger_zone_z) {
  field_of_view_ = field_of_view;
  trigger_zone_x_ = trigger_zone_x;
  trigger_zone_z_ = trigger_zone_z;
}
