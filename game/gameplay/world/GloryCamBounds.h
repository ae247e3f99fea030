// GloryCamBounds: a level object (type 3) that gives the glory camera its field of view and trigger
// zone for the level. Attributes "fov" (90), "trigger_zone_x" and "trigger_zone_z" (7.515 each);
// missing ones keep their defaults. It neither ticks nor draws.
#pragma once

#include <memory>

#include "framework/GameCore3D/objects/GameObject.h"

class GloryCamBounds : public GameObject {
 public:
  static constexpr int kObjectType = 3;
  static constexpr float kDefaultFieldOfView = 90.0f;

  // The creator of the world's object-spec table.
  static std::unique_ptr<GameObject> CreateGloryCamBounds(const GameObjectDef& definition);
  explicit GloryCamBounds(const GameObjectDef& definition);
  void Tick(float /*dt*/) override {}
  void Draw() override {}
  void DrawTransparency() override {}

  void SetBounds(float field_of_view, float trigger_zone_x, float trigger_zone_z);
  float GetFieldOfView() const { return field_of_view_; }
  float GetTriggerZoneX() const { return trigger_zone_x_; }
  float GetTriggerZoneZ() const { return trigger_zone_z_; }

 private:
  float field_of_view_;
  float trigger_zone_x_;
  float trigger_zone_z_;
};
