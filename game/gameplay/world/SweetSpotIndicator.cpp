// SweetSpotIndicator: the pulse.
#include "game/gameplay/world/SweetSpotIndicator.h"

#include "framework/GameCore3D/models/QexPowerVRModel.h"

// Fades a model in and out: Tick moves a phase back and forth, and GetAlpha shapes it into the
// opacity that Draw then shows.
SweetSpotIndicator::SweetSpotIndicator() = default;
SweetSpotIndicator::~SweetSpotIndicator() = default;

// If loading fails the model is dropped, and Tick and Draw skip it.
void SweetSpotIndicator::SetModel(const VyrString& name, float speed) {
  model_ = std::make_unique<QexPowerVRModel>(0);
  if (!model_->SetModel(name.c_str())) {
    model_.reset();
  } else {
    model_->SetScale(VyrVector3(1.0f, 1.0f, 1.0f));
    model_->SetTranslation(VyrVector3::ZERO);
  }
  speed_ = speed;
}

// Smoothstep flattens both ends of the pulse: phase 10 gives s = 0.5 and alpha 0.35.
float SweetSpotIndicator::GetAlpha() const {
  const float s = phase_ / kLongestPhase;
  return kPeakAlpha * (3.0f - 2.0f * s) * s * s;
}

void SweetSpotIndicator::Tick(float dt) {
  if (!shown_) return;
  // At speed 30 one sweep takes 20 / 30, about 0.67 seconds.
  phase_ += dt * direction_ * speed_;
  if (phase_ > kLongestPhase) {
    phase_ = kLongestPhase;
    direction_ = -1.0f;
  } else if (phase_ < 0.0f) {
    phase_ = 0.0f;
    direction_ = 1.0f;
  }
  if (model_ != nullptr) model_->SetColour(VyrColour(1.0f, 1.0f, 1.0f, GetAlpha()));
}

void SweetSpotIndicator::Draw() {
  if (shown_ && model_ != nullptr) model_->Render();
}
