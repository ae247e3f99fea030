// GestureDisplay: the demonstration clock and the GL side of the ribbon.
#include "game/gameplay/kick/GestureDisplay.h"

#include <GLES/gl.h>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrGfx/VyrTextureResource.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/gameplay/kick/GestureRibbon.h"

// Plays the recorded kicks against a clock and draws strokes through fixed-function GL. The
// constructor builds each demonstration gesture once; DrawDemoGesture advances the clock and
// passes it to DrawGesture, which builds a fresh ribbon every call. One clock serves all the
// demonstrations, so StartDemoGesture must be called when switching kicks, or the next one starts
// partway through.
GestureDisplay::GestureDisplay() : input_rectangle_(IPhoneApplication::GetUIType()) {
  stroke_texture_ = VyrCast<VyrTextureResource>(VyrGlobalResourceSet::FetchResource(kStrokeTexture));
  if (stroke_texture_ != nullptr) stroke_texture_->AddRef(false);
  for (int i = 0; i < ExampleKicks::kCount; ++i)
    demonstrations_[static_cast<std::size_t>(i)] = CreateExampleKick(i);
}

GestureDisplay::~GestureDisplay() {
  if (stroke_texture_ != nullptr) stroke_texture_->RemoveRef();
}

std::unique_ptr<QexGesture> GestureDisplay::CreateExampleKick(int index) {
  auto gesture = std::make_unique<QexGesture>(-1);
  for (const ExampleKickPoint& point : ExampleKicks::Get(index)) {
    gesture->AddPoint(VyrVector2(point.x, point.y), point.t * ExampleKicks::kTimeScale);
  }
  return gesture;
}

void GestureDisplay::StartDemoGesture(int) { demonstration_time_ = 0.0f; }

void GestureDisplay::DrawDemoGesture(int index, float dt) {
  if (index < 0 || index >= ExampleKicks::kCount) return;
  const QexGesture& gesture = GetDemoGesture(index);
  demonstration_time_ += dt;
  const int last = gesture.GetNumPoints() - 1;
  // Kick 0 ends at 0.557 * 1.35 = 0.752 s; past that the clock drops to -1 and takes a second to
  // reach 0. Gesture times start at 0, so negative times yield no samples and nothing shows
  // meanwhile.
  if (last >= 0 && demonstration_time_ > gesture.GetPointTime(last)) demonstration_time_ = kPauseTime;
  DrawGesture(gesture, kDemonstrationColour, demonstration_time_);
}

void GestureDisplay::DrawGesture(const QexGesture& gesture, const VyrColour& colour, float time) {
  if (stroke_texture_ == nullptr || IPhoneApplication::GetOpenGLVersion() != 1) return;
  const GestureRibbon ribbon = GestureRibbon::Build(gesture, time);
  if (!ribbon.IsDrawable()) return;
  glPushMatrix();
  input_rectangle_.PushScreenToInputCoord();
  glColor4f(colour.r, colour.g, colour.b, colour.a);
  glEnable(GL_BLEND);
  stroke_texture_->Bind();
  // GL keeps only the pointers and reads the floats in glDrawArrays, so the ribbon must stay alive
  // and unchanged until then.
  glVertexPointer(2, GL_FLOAT, 0, ribbon.GetVertices().data());
  glTexCoordPointer(2, GL_FLOAT, 0, ribbon.GetTextureCoordinates().data());
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  // With the colour array on, per-vertex colours would replace the glColor4f colour. It is left
  // off afterwards.
  glDisableClientState(GL_COLOR_ARRAY);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, ribbon.GetVertexCount());
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisable(GL_BLEND);
  glPopMatrix();
}
