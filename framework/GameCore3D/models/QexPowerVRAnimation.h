// QexPowerVRAnimation: the playback state of one clip: its data (not owned; null for none), the
// frame within the clip and the blend weight (1 by default) with which it is mixed in as a second
// animation.
#pragma once

#include "framework/GameCore3D/models/QexPowerVRAnimationData.h"
#include "framework/GameCore3D/scene/CPVRTModelPOD.h"

class QexPowerVRAnimation {
 public:
  void SetData(const QexPowerVRAnimationData* data) { data_ = data; }
  const QexPowerVRAnimationData* GetData() const { return data_; }
  void SetFrame(float frame) { frame_ = frame; }
  void SetBlend(float blend) { blend_ = blend; }

  // The frame in the scene's timeline: the clip's frame plus its start (0 without data).
  float GetFrame() const { return frame_ + (data_ != nullptr ? data_->GetStartFrame() : 0.0f); }
  float GetBlend() const { return blend_; }

  // Puts the scene at the first animation's frame and mixes in the following ones while their
  // blend is above 0 (the scene takes one blended frame).
  static void SetSceneFrames(CPVRTModelPOD& scene, const QexPowerVRAnimation* animations, int count);

 private:
  const QexPowerVRAnimationData* data_ = nullptr;
  float frame_ = 0.0f;
  float blend_ = 1.0f;
};
