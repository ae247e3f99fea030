// QexPowerVRAnimationData: one clip of a model's animation: where it starts in the scene's frame
// timeline. Clips are shared, read-only, by the animations that play them.
#pragma once

class QexPowerVRAnimationData {
 public:
  explicit QexPowerVRAnimationData(float start_frame) : start_frame_(start_frame) {}

  // The clip's first frame in the scene's timeline.
  float GetStartFrame() const { return start_frame_; }

 private:
  float start_frame_;
};
