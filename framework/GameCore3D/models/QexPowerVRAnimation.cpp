// QexPowerVRAnimation: see QexPowerVRAnimation.h.
#include "framework/GameCore3D/models/QexPowerVRAnimation.h"

// Sets the scene to the first clip's frame whatever its blend, then mixes in later clips, stopping
// at the first without positive blend even if others follow.
void QexPowerVRAnimation::SetSceneFrames(CPVRTModelPOD& scene, const QexPowerVRAnimation* animations,
                                         int count) {
  if (animations == nullptr || count <= 0) return;
  scene.SetFrame(animations[0].GetFrame());
  for (int i = 1; i < count && animations[i].GetBlend() > 0.0f; ++i) {
    scene.SetBlendFrame(animations[i].GetFrame(), animations[i].GetBlend());
  }
}
