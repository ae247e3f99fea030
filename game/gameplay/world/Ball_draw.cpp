// Ball: drawing the ball, its shadow and its flame shells.
#include "framework/GameCore3D/models/QexPowerVRModel.h"
#include "game/gameplay/world/Ball.h"

namespace {

// Draws the ball, its shadow and its flame shells at the ball's current position. The shells keep
// their own animation clock, which advances only when they are drawn.
constexpr float kShadowFadeHeight = 5.0f;
constexpr float kShellFramesPerSecond = 30.0f;
constexpr float kShellFrames = 200.0f;
constexpr int kShadowPass = 1 << 2;

}  // namespace

void Ball::Draw() {
  if (!hidden && model_ != nullptr) model_->Render();
}

void Ball::DrawShadow() {
  if (model_ != nullptr) model_->Render(-1, kShadowPass);
  // The shadow shrinks with height: factor 1 on the ground, 0.5 at height 2.5, and nothing is
  // drawn from about 5 up.
  const float factor = (kShadowFadeHeight - position_.y) / kShadowFadeHeight;
  if (shadow_ == nullptr || factor <= 0.001f) return;
  const float scale = factor * kModelScale;
  shadow_->SetTranslation(VyrVector3(position_.x, 0.0f, position_.z));
  shadow_->SetScale(VyrVector3(scale, scale, scale));
  shadow_->Render();
}

void Ball::DrawFlameShells(float dt) {
  if (shells_ == nullptr) return;
  flame_shell_frame += dt * kShellFramesPerSecond;
  // 200 frames at 30 per second loop in about 6.7 s.
  if (flame_shell_frame >= kShellFrames) flame_shell_frame = 0.0f;
  shells_->SetFrame(flame_shell_frame);
  shells_->SetTranslation(position_);
  if (model_ != nullptr) shells_->SetRotation(model_->GetRotation());
  shells_->Render();
}
