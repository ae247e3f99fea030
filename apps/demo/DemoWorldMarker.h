// DemoWorldMarker: a pitch marker of the world demonstration: an object whose definition names a
// texture, drawn as a flat square on the ground.
#pragma once

#include "framework/GameCore3D/objects/GameObject.h"

class VyrTextureResource;

class DemoWorldMarker : public GameObject {
 public:
  // Holds a reference on the texture the definition names, when it is loaded.
  explicit DemoWorldMarker(const GameObjectDef& definition);
  ~DemoWorldMarker() override;

  void Draw() override;

 private:
  VyrTextureResource* texture_ = nullptr;
};
