// DemoModelsPhase: placing, animating and drawing the pack's models.
#include "apps/demo/DemoModelsPhase.h"

#include <GLES/gl.h>

#include <cmath>

#include "apps/demo/DemoWorldPhase.h"
#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "framework/GameCore3D/models/QexPowerVRMaterialTexture.h"
#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"

namespace {

constexpr float kFramesPerSecond = 30.0f;
// The ball flies from in front of the wall to the target in this many seconds, then starts again.
constexpr float kBallRollSeconds = 3.0f;

QexPowerVRModelResource* PackModel(const char* name) {
  VyrResourceBase* found = VyrGlobalResourceSet::FetchResource(name);
  if (found != nullptr) return VyrCast<QexPowerVRModelResource>(found);
  return new QexPowerVRModelResource(-1, name, VyrString("levels/models/") + name + ".pod");
}

// The frame of a looping animation `time` seconds in.
float LoopFrame(const QexPowerVRModel& model, float time) {
  const int frames = model.GetNumFrames();
  return frames > 1 ? std::fmod(time * kFramesPerSecond, static_cast<float>(frames - 1)) : 0.0f;
}

// The middle of the goal mouth.
const VyrVector3 kGoalCentre(0.0f, 1.2f, 0.0f);

}  // namespace

DemoModelsPhase::DemoModelsPhase() : gl_es1_(IPhoneApplication::GetOpenGLVersion() != 2) {
  Add("goal_frame", VyrVector3(0.0f, 0.0f, 0.0f));
  Add("net", VyrVector3(0.0f, 0.0f, 0.0f));
  Add("target", VyrVector3(2.4f, 1.7f, 0.05f));
  for (int i = 0; i < 3; ++i) Add("blocker", VyrVector3(-1.0f + 0.55f * static_cast<float>(i), 0.0f, 4.0f));
  ball_ = &Add("ball", VyrVector3(0.3f, 0.11f, 7.0f));
  if (!camera_rig_.SetModel(PackModel("camera_rig"))) {
    VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_ERROR, "Demo models: no camera rig");
  }
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Demo models screen built: %d models%s",
              static_cast<int>(models_.size()), gl_es1_ ? "" : " (not drawn under GL ES 2)");
}

DemoModelsPhase::~DemoModelsPhase() = default;

QexPowerVRModel& DemoModelsPhase::Add(const char* name, const VyrVector3& position) {
  models_.push_back(std::make_unique<QexPowerVRModel>(-1));
  QexPowerVRModel& model = *models_.back();
  model.SetModel(PackModel(name));
  model.SetTranslation(position);
  return model;
}

int DemoModelsPhase::Tick(float dt) {
  time_ += dt;
  for (auto& model : models_) model->GetAnimation(0).SetFrame(LoopFrame(*model, time_));
  const float roll = std::fmod(time_, kBallRollSeconds) / kBallRollSeconds;
  // Over the wall and into the target.
  const float lift = 1.6f * roll + 1.2f * std::sin(roll * 3.14159265f);
  ball_->SetTranslation(VyrVector3(0.3f + 2.1f * roll, 0.11f + lift, 7.0f - 7.0f * roll));
  camera_rig_.SetFrame(LoopFrame(camera_rig_, time_));

  const QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter();
  const int touches = adapter != nullptr ? adapter->NumTouches() : 0;
  const bool tapped = touches_last_frame_ > 0 && touches == 0;
  touches_last_frame_ = touches;
  return tapped ? DemoWorldPhase::kNumber : 0;
}

bool DemoModelsPhase::BindRigCamera() {
  QexPowerVRModelResource* rig = camera_rig_.GetResource();
  QexPowerVRModelResource::CameraInfo info;
  if (rig == nullptr || !rig->GetCameraInfo(camera_rig_.GetWorld(), camera_rig_.GetFrame(), 0, info))
    return false;
  // The rig's camera has no target node, so on its own it looks along its node's -y: aim it at the goal.
  info.target = kGoalCentre;
  info.up = VyrVector3(0.0f, 1.0f, 0.0f);
  QexPowerVRCamera::Bind(info);
  return true;
}

void DemoModelsPhase::Draw(float /*width*/, float /*height*/) {
  const VyrPoint<float> framebuffer = IPhoneApplication::GetFramebufferSize();
  glViewport(0, 0, static_cast<GLsizei>(framebuffer.x), static_cast<GLsizei>(framebuffer.y));
  glClearColor(0.35f, 0.55f, 0.80f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!gl_es1_ || !BindRigCamera()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glEnableClientState(GL_VERTEX_ARRAY);
  // Opaque nodes first, so the blended ones mix with what stands behind them.
  constexpr int kOpaque = 1 << QexPowerVRMaterialTexture::kOpaque;
  for (auto& model : models_) model->Render(-1, kOpaque);
  for (auto& model : models_) model->Render(-1, QexPowerVRModel::kAllPasses & ~kOpaque);
  // The other screens draw flat and expect no depth test.
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}
