// DemoModelsPhase: the demonstration's 3D screen: the pack's models (goal frame, rippling net with
// its drifting texture, additive target, a wall of blockers, a spinning ball flying over the wall
// into the target) animated at 30 frames a second, seen through the animated camera of the pack's camera rig.
// A tap goes on to the world screen (DemoWorldPhase). Models draw with GL ES 1.1; under GL ES 2 the
// screen stays clear.
//
// Threads: main thread only (the GL context's).
#pragma once

#include <memory>
#include <vector>

#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "framework/GameCore3D/objects/PhaseBase.h"

class DemoModelsPhase : public PhaseBase {
 public:
  // The phase number the view controller builds this screen for.
  static constexpr int kNumber = 20;

  DemoModelsPhase();
  ~DemoModelsPhase() override;

  int Tick(float dt) override;
  void Draw(float width, float height) override;

 private:
  // A model of the pack ("levels/models/<name>.pod"), placed at `position`.
  QexPowerVRModel& Add(const char* name, const VyrVector3& position);
  // Projection and view from the rig's animated camera (position and field of view), looking at
  // the goal; false without the rig.
  bool BindRigCamera();

  float time_ = 0.0f;
  int touches_last_frame_ = 0;
  bool gl_es1_ = true;
  std::vector<std::unique_ptr<QexPowerVRModel>> models_;
  QexPowerVRModel* ball_ = nullptr;
  QexPowerVRModel camera_rig_{-1};
};
