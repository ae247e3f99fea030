// The 3D camera: GL ES 1.1 projection and view set-up, world-to-screen projection.
#include "framework/GameCore3D/camera/CameraSystem.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>

#include "framework/IPhoneApp/shell/IPhoneApplication.h"

namespace {

// Keeps the camera's settings and matrices, loads them into the GL ES 1.1 matrix stacks and maps
// world points to the screen. For a 3D frame the projection is loaded first, then
// SetupCameraMatrix loads the view and reads the projection back from GL. WorldToScreenCoordinates
// works from these stored copies, so its results follow the last set-up. In landscape the
// projection itself carries the screen's rotation, which the mapping must undo.
constexpr double kPi = 3.14159265358979323846;

// The matrix stacks are GL ES 1.1's; under GL ES 2.0 only the interface draws.
bool FixedFunctionGL() { return IPhoneApplication::GetOpenGLVersion() != 2; }

}  // namespace

CameraSystem::CameraSystem() {
  const VyrPoint<float> content = IPhoneApplication::GetContentSize();
  screen_width_ = content.x;
  screen_height_ = content.y;
  rotated_ = IPhoneApplication::GetAppConfig().landscape == 1;
  SetFieldOfView(70.0f);
  // Sizes are cut to whole points before halving, so 375.5 gives 187.5. The halves are stored
  // already swapped for landscape.
  half_width_ = std::trunc(screen_width_) * 0.5f;
  half_height_ = std::trunc(screen_height_) * 0.5f;
  if (rotated_) std::swap(half_width_, half_height_);
}

void CameraSystem::SetFieldOfView(float degrees) {
  field_of_view_ = degrees;
  // Half the height of the view at the near plane: near 0.1 and 70 degrees give 0.1 * tan(35
  // degrees), about 0.07. The angle is vertical; the width follows from the aspect ratio.
  near_half_height_ = static_cast<float>(near_ * std::tan(degrees / 180.0 * kPi * 0.5));
}

void CameraSystem::SetNearFar(float near_plane, float far_plane) {
  near_ = near_plane;
  far_ = far_plane;
  // The near half height depends on the near plane, so it is computed again with the unchanged
  // angle.
  SetFieldOfView(field_of_view_);
}

void CameraSystem::RotatedContentSize(float& width, float& height) const {
  const VyrPoint<float> content = IPhoneApplication::GetContentSize();
  width = content.x;
  height = content.y;
  if (rotated_) std::swap(width, height);
}

float CameraSystem::GetScreenWidth() const { return rotated_ ? screen_height_ : screen_width_; }

float CameraSystem::GetScreenHeight() const { return rotated_ ? screen_width_ : screen_height_; }

void CameraSystem::SetViewport() const {
  const VyrPoint<float> origin = IPhoneApplication::GetViewportOrigin();
  const VyrPoint<float> framebuffer = IPhoneApplication::GetFramebufferSize();
  glViewport(static_cast<GLint>(origin.x), static_cast<GLint>(origin.y), static_cast<GLsizei>(framebuffer.x),
             static_cast<GLsizei>(framebuffer.y));
}

void CameraSystem::SetPerspectiveProjection() {
  if (!FixedFunctionGL()) return;
  float width = 0.0f;
  float height = 0.0f;
  RotatedContentSize(width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Comes before the projection is multiplied in, so it turns the projected picture and not the
  // scene in front of the camera.
  if (rotated_) glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
  if (orthographic_) {
    // Stored because WorldToScreenCoordinates divides by it. A half height of 1 on a 480 by 320
    // screen gives 1.5.
    orthographic_half_width_ = orthographic_half_height_ * width / height;
    glOrthof(-orthographic_half_width_, orthographic_half_width_, -orthographic_half_height_,
             orthographic_half_height_, near_, far_);
  } else {
    const float k = near_half_height_;
    glFrustumf(-k * width / height, k * width / height, -k, k, near_, far_);
  }
  SetViewport();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void CameraSystem::SetOrthographicProjection() {
  if (!FixedFunctionGL()) return;
  float width = 0.0f;
  float height = 0.0f;
  RotatedContentSize(width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (rotated_) {
    glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
    glOrthof(0.0f, std::trunc(height), 0.0f, std::trunc(width), -1.0f, 1.0f);
  } else {
    glOrthof(0.0f, std::trunc(width), 0.0f, std::trunc(height), -1.0f, 1.0f);
  }
  SetViewport();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void CameraSystem::SetupCameraMatrix() {
  if (!FixedFunctionGL()) return;
  VyrVector3 direction = target_ - position_;
  direction.Normalise();
  VyrMatrix view;
  view.ViewMatrix(position_, direction, up_);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(view.m);
  SetViewMatrix(view);
  VyrMatrix projection;
  // Reads whatever projection is current, including the landscape rotation, so the projection must
  // be loaded before this call.
  glGetFloatv(GL_PROJECTION_MATRIX, projection.m);
  SetProjectionMatrix(projection);
}

void CameraSystem::SetViewMatrix(const VyrMatrix& view) {
  view_ = view;
  inverse_view_ = view.Inverse();
  camera_rotation_ = inverse_view_;
  // Elements 12 to 14 hold the translation of a column-major matrix; clearing them leaves the
  // camera's orientation without its position.
  camera_rotation_.m[12] = camera_rotation_.m[13] = camera_rotation_.m[14] = 0.0f;
}

void CameraSystem::SetProjectionMatrix(const VyrMatrix& projection) {
  projection_ = projection;
  inverse_projection_ = projection.Inverse();
}

VyrVector3 CameraSystem::WorldToScreenCoordinates(const VyrVector3& point) const {
  const VyrVector3 v = view_.TransformPos(point);
  if (orthographic_) {
    // A point at the view's centre lands on the half size, and one at the right edge on twice
    // that.
    return {half_width_ + v.x / orthographic_half_width_ * half_width_,
            half_height_ + v.y / orthographic_half_height_ * half_height_, 0.0f};
  }
  const float* p = projection_.m;
  // Multiplied out by hand to keep the fourth component, which the perspective division below
  // needs.
  const float q[4] = {v.x * p[0] + v.y * p[4] + v.z * p[8] + p[12], v.x * p[1] + v.y * p[5] + v.z * p[9] + p[13],
                      v.x * p[2] + v.y * p[6] + v.z * p[10] + p[14], v.x * p[3] + v.y * p[7] + v.z * p[11] + p[15]};
  const float largest = std::max({1.0f, std::fabs(q[0]), std::fabs(q[1]), std::fabs(q[2])});
  // A fourth component this small against the others would make the division blow up, so the
  // view-space point is returned instead. If the largest is 200, the limit is 0.0002.
  if (std::fabs(q[3]) <= 1e-6f * largest) return v;
  const VyrPoint<float> content = IPhoneApplication::GetContentSize();
  const VyrPoint<float> origin = IPhoneApplication::GetViewportOrigin();
  const float width = content.x;
  const float height = content.y;
  // Maps -1 to 1 onto the content width: 0.5 on a width of 320 gives 160 + 80 = 240, before the
  // viewport origin is added.
  const float x = std::floor(width / 2 + width / 2 * (q[0] / q[3]) + origin.x);
  const float y = std::floor(height / 2 + height / 2 * (q[1] / q[3]) + origin.y);
  const float z = std::floor((q[2] / q[3] + 1.0f) * 0.5f);
  // Undoes the -90 degree turn contained in the projection, giving coordinates of the screen as
  // the player holds it.
  if (rotated_) return {height - y, x, z};
  return {x, y, z};
}
