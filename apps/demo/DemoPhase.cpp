// The demonstration's screens: backdrop, turning square, touch markers, gesture strokes.
#include "apps/demo/DemoPhase.h"

#include <GLES/gl.h>

#include <cmath>

#include "apps/demo/DemoModelsPhase.h"
#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/input/QexGestureEvent.h"
#include "framework/IPhoneApp/input/QexGestureRecogniser.h"
#include "framework/IPhoneApp/input/QexUIInputAdapteriPhone.h"
#include "framework/IPhoneApp/input/QexUserGesture.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"

namespace {

// Runs the flat demonstration screens, told apart by number_. Tick advances the clock and watches
// the touches, returning 0 to stay or the number of the next screen once the fingers lift. Draw
// clears to the screen's backdrop, sends the turning square and touch markers through DrawQuad,
// adds the gesture strokes under GL ES 1, and puts the interface tree on top. The GL context must
// be current when a screen is built, drawn and destroyed, since it owns a texture.
constexpr float kBackdrops[4][3] = {{0.10f, 0.12f, 0.30f}, {0.10f, 0.35f, 0.15f}, {0.40f, 0.20f, 0.10f}, {0.25f, 0.10f, 0.35f}};
constexpr float kSquareColour[4] = {0.95f, 0.85f, 0.20f, 1.0f};
constexpr float kTouchColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

DemoPhase::DemoPhase(int number) : number_(number), gl_es1_(IPhoneApplication::GetOpenGLVersion() != 2) {
  // The renderer must match the context's GL version; gl_es1_ also guards the fixed-function calls
  // in Draw.
  renderer_ = gl_es1_ ? GetJovRendererGL1() : GetJovRendererGL2();
  // The shader multiplies by the texture: a white texel keeps the vertex colours.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_texture_);
  glBindTexture(GL_TEXTURE_2D, white_texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // Screen 1 alone gets the interface tree, so Tick and Draw test the pointer first.
  if (number_ == 1) {
    const VyrPoint<float> content = IPhoneApplication::GetContentSize();
    interface_ = std::make_unique<DemoInterfaceScreen>(content.x, content.y);
  }
  VyrLog::Msg(LOGCHANNEL_GAME, LOGTYPE_INFO, "Demo screen %d built", number_);
}

DemoPhase::~DemoPhase() { glDeleteTextures(1, &white_texture_); }

int DemoPhase::Tick(float dt) {
  time_ += dt;
  if (interface_ != nullptr) interface_->Tick(dt);
  const QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter();
  const int touches = adapter != nullptr ? adapter->NumTouches() : 0;
  // A tap counts on release: touches fell to 0 since the last tick. Two fingers lifted one after
  // the other make one tap, and a touch that starts and ends between two ticks is not seen.
  const bool tapped = touches_last_frame_ > 0 && touches == 0;
  touches_last_frame_ = touches;
  if (!tapped) return 0;
  // Numbers below 1 lead to 1, then 1 to 2 and 2 to 3; from 3 on, the models screen follows.
  return number_ >= 3 ? DemoModelsPhase::kNumber : (number_ < 1 ? 1 : number_ + 1);
}

// Draws a square centred on x, y, in points, turned by angle in radians. The corners are rotated
// here on the CPU, so the model matrices stay identity.
void DemoPhase::DrawQuad(float x, float y, float size, float angle, const float colour[4]) {
  const float half = size / 2.0f;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float corners[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
  JovVertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].x = x + corners[i][0] * c - corners[i][1] * s;
    v[i].y = y + corners[i][0] * s + corners[i][1] * c;
    v[i].r = colour[0];
    v[i].g = colour[1];
    v[i].b = colour[2];
    v[i].a = colour[3];
  }
  JovRenderable quad;
  // Two triangles sharing the diagonal from corner 0 to corner 2, which takes six vertices.
  for (int index : {0, 1, 2, 0, 2, 3}) quad.vertices.push_back(v[index]);
  VyrMatrix identity;
  VyrMatrix projection;
  const VyrPoint<float> content = IPhoneApplication::GetContentSize();
  // Points, origin bottom left.
  projection.ScaleMatrix(2.0f / content.x, 2.0f / content.y, 1.0f);
  // Moves the scaled range 0 to 2 onto -1 to 1: with a content width of 480, x = 240 gives 1 - 1 =
  // 0, the middle.
  projection.m[12] = -1.0f;
  projection.m[13] = -1.0f;
  renderer_->Render(quad, MatrixState{identity, identity, projection});
}

void DemoPhase::Draw(float width, float height) {
  const VyrPoint<float> framebuffer = IPhoneApplication::GetFramebufferSize();
  glViewport(0, 0, static_cast<GLsizei>(framebuffer.x), static_cast<GLsizei>(framebuffer.y));
  // Negative numbers use entry 0, because % would keep their sign and index before the table.
  // Number 5 uses entry 1.
  const float* backdrop = kBackdrops[(number_ < 0 ? 0 : number_) % 4];
  glClearColor(backdrop[0], backdrop[1], backdrop[2], 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Bound again every frame, since other drawing may have left another texture bound.
  glBindTexture(GL_TEXTURE_2D, white_texture_);
  if (gl_es1_) {
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  }
  renderer_->BeginRendering();
  // time_ serves as the angle, so the square turns one radian per unit of time, a full turn in
  // about 6.28.
  DrawQuad(width / 2.0f, height / 2.0f, 120.0f, time_, kSquareColour);
  if (const QexUIInputAdapteriPhone* adapter = IPhoneApplication::GetInputAdapter()) {
    for (int i = 0; i < adapter->NumTouches(); ++i) {
      const QexUITouch& touch = adapter->touches[static_cast<std::size_t>(i)];
      DrawQuad(static_cast<float>(touch.x), static_cast<float>(touch.y), 24.0f, 0.0f, kTouchColour);
    }
  }
  if (gl_es1_) {
    // Strokes use neither the colour nor the texture arrays set up for the quads. The vertex array
    // stays on until they are drawn.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    DrawStrokes(width, height);
    glDisableClientState(GL_VERTEX_ARRAY);
  }
  // Drawn last, so the tree blends over the square, markers and strokes.
  if (interface_ != nullptr) interface_->Draw();
}

void DemoPhase::DrawStrokes(float width, float height) {
  QexGestureRecogniser* recogniser = IPhoneApplication::GetGestureRecogniser();
  if (recogniser == nullptr) return;
  // Strokes are in window points, origin top left.
  glMatrixMode(GL_PROJECTION);
  // glOrthof multiplies the current matrix, so it has to start from identity.
  glLoadIdentity();
  // Bottom is height and top is 0, which puts y = 0 at the top edge, the reverse of DrawQuad.
  glOrthof(0.0f, width, height, 0.0f, -1.0f, 1.0f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  for (const auto& event : recogniser->GetRecognisedEvents()) {
    if (event->GetUserGesture() == nullptr) continue;
    QexGesture stroke = *event->GetUserGesture();  // Render is not const
    stroke.Render(VyrColour(0.2f, 1.0f, 1.0f, 1.0f), nullptr, 0.0f);
  }
}
