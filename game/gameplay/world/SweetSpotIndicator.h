// SweetSpotIndicator: the pulsing sweet-spot model in the goal, shown by the practice mode. Its
// alpha follows a smooth pulse as the phase runs back and forth between 0 and 20.
//
// Owns its model. Threads: main thread only.
#pragma once

#include <memory>

#include "engine/VyrCore/strings/VyrString.h"

class QexPowerVRModel;

class SweetSpotIndicator {
 public:
  static constexpr float kLongestPhase = 20.0f;
  static constexpr float kPeakAlpha = 0.7f;

  SweetSpotIndicator();
  ~SweetSpotIndicator();
  SweetSpotIndicator(const SweetSpotIndicator&) = delete;
  SweetSpotIndicator& operator=(const SweetSpotIndicator&) = delete;

  // The model `name` at the origin, scale 1, pulsing at `speed` phase units a second.
  void SetModel(const VyrString& name, float speed);
  void SetShown(bool shown) { shown_ = shown; }
  bool IsShown() const { return shown_; }
  void Tick(float dt);
  void Draw();
  float GetPhase() const { return phase_; }
  // 0.7 × (3 − 2s) × s², s = phase / 20.
  float GetAlpha() const;

 private:
  std::unique_ptr<QexPowerVRModel> model_;
  float speed_ = 30.0f;
  bool shown_ = false;
  float direction_ = 1.0f;
  float phase_ = 0.0f;
};
