// BallTrail: the strip's geometry and its GL drawing.
#include "game/gameplay/world/BallTrail.h"

#include <GLES/gl.h>

#include <algorithm>

#include "engine/VyrCentral/objects/VyrCast.h"
#include "engine/VyrCentral/resources/VyrGlobalResourceSet.h"
#include "engine/VyrGfx/VyrTextureResource.h"
#include "framework/GameCore3D/camera/CameraSystem.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/gameplay/world/Ball.h"

namespace {

// Turns the ball's recent path into a triangle strip and draws it with the stroke texture. Draw
// rebuilds the strip on each call through BuildStrip, which works from the stored view axis and
// colour, so both must be set before drawing. Nothing is kept between frames except those two
// values and the texture reference.
constexpr float kBallRadius = 0.11f;

// Clamps first, then adds 0.5 so the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and a
// negative alpha becomes 0.
uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

BallTrail::BallTrail() {
  stroke_texture_ = VyrCast<VyrTextureResource>(VyrGlobalResourceSet::FetchResource(kStrokeTexture));
  if (stroke_texture_ != nullptr) stroke_texture_->AddRef(false);
}

BallTrail::~BallTrail() {
  if (stroke_texture_ != nullptr) stroke_texture_->RemoveRef();
}

void BallTrail::SetCameraSystem(const CameraSystem& camera) {
  const VyrMatrix& view = camera.GetViewMatrix();
  view_axis_ = VyrVector3(view.m[4], view.m[5], view.m[6]);
}

std::vector<BallTrail::Vertex> BallTrail::BuildStrip(const Ball& ball, float intensity) const {
  const auto& path = ball.GetDrawnPositions();
  const int total = static_cast<int>(path.size());
  if (total < 2) return {};
  const int n = std::min(total, kMaxPoints);
  // Keeps the newest points: with 45 in the path, first is 15 and points 15 to 44 are used.
  const int first = total - n;
  const float level = std::clamp(intensity, kLowestIntensity, kHighestIntensity);
  const float step = 2.0f * level / static_cast<float>(n - 1);
  std::vector<Vertex> strip;
  strip.reserve(static_cast<std::size_t>(2 * n));
  float alpha = 0.0f;
  for (int i = 0; i < n; ++i) {
    const VyrVector3& point = path[static_cast<std::size_t>(first + i)];
    const VyrVector3& previous = path[static_cast<std::size_t>(i == 0 ? 0 : first + i - 1)];
    // The cross product lies across both the view axis and the direction of travel; 0.11 to each
    // side makes the ribbon 0.22 wide.
    const VyrVector3 side = view_axis_.Cross(point - previous).Unit() * kBallRadius;
    // Alpha climbs from 0 and steps back whenever it would pass the level. With level 0.9 and 10
    // points the step is 0.2: 0, 0.2, 0.4, 0.6, 0.8, then 0.6, 0.8, 0.6 and so on.
    if (i > 0) alpha = alpha + step <= level ? alpha + step : alpha - step;
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    const uint8_t a = ToByte(alpha);
    strip.push_back({point + side, {ToByte(colour_.r), ToByte(colour_.g), ToByte(colour_.b), a}, 0.0f, t});
    strip.push_back({point - side, {ToByte(colour_.r), ToByte(colour_.g), ToByte(colour_.b), a}, 1.0f, t});
  }
  return strip;
}

void BallTrail::Draw(const Ball& ball, float intensity) {
  const std::vector<Vertex> strip = BuildStrip(ball, intensity);
  if (strip.empty() || stroke_texture_ == nullptr || IPhoneApplication::GetOpenGLVersion() != 1) return;
  glEnable(GL_BLEND);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  // The three pointers share one interleaved array inside the local strip, so the strip has to
  // outlive glDrawArrays.
  glVertexPointer(3, GL_FLOAT, sizeof(Vertex), &strip[0].position);
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), strip[0].colour);
  glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &strip[0].u);
  stroke_texture_->Bind();
  glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size()));
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_DEPTH_TEST);
}
