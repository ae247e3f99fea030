// DemoWorldPhase: the demonstration of world phases. It loads the pack's demonstration object list,
// loads the models and textures it names a slice per frame through an asset loader, then moves the
// play position up and down the pitch: objects appear within their type's activation distance and
// vanish beyond their deactivation distance, targets are "hit" (they die and burst into sparks) as
// the play position passes them and come back once it has moved far enough away, and the debug view
// shows the counts. A tap (a touch that ends) goes back to the title screen.
#pragma once

#include <memory>
#include <vector>

#include "apps/demo/DemoWorldSparks.h"
#include "framework/GameCore3D/objects/AssetLoader.h"
#include "framework/GameCore3D/objects/GameMain.h"
#include "framework/GameCore3D/objects/ObjectList.h"
#include "framework/IPhoneApp/ui/JovLabel.h"

class VyrResourceBase;

class DemoWorldPhase : public GameMain {
 public:
  static constexpr int kNumber = 4;
  static constexpr const char* kObjectList = "levels/objlists/demo_001_objs.bin";

  DemoWorldPhase();
  ~DemoWorldPhase() override;

  int Tick(float dt) override;
  void Draw(float width, float height) override;
  void objectKilledCallback(GameObject* object) override;
  void PreOpaqueObjectDraw() override;
  void PreTransparentObjectDraw() override;
  void PostTransparentObjectDraw() override;

 private:
  void MovePlayPosition(float dt);
  void HitTargets();
  void BurstNewObjects();
  void PrintCounts();
  void DrawDebugLines();

  std::unique_ptr<ObjectList> list_;
  AssetLoader loader_;
  AssetLoader::ResourceList resources_;
  bool assets_loaded_ = false;
  std::unique_ptr<DemoWorldSparks> sparks_;
  VyrResourceBase* font_ = nullptr;
  std::unique_ptr<JovObject> debug_root_;
  std::vector<JovLabel*> debug_labels_;
  VyrVector3 play_position_;
  float direction_ = -1.0f;
  float last_dt_ = 0.0f;
  int cursor_ = 0;
  int kills_ = 0;
  int touches_last_frame_ = 0;
  bool gl_es1_ = true;
};
