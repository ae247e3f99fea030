// CameraSystem: a 3D phase's camera: position, target and up, field of view and clip planes. It loads
// the GL ES 1.1 projection and view matrices and projects world points to screen points. Screen
// sizes come from the application object (content size, framebuffer size, viewport origin) and the
// start-up record's landscape flag, which rotates the screen by -90 degrees.
//
// Threads: the GL context's thread; the Set...Projection and SetupCameraMatrix calls need a current
// GL ES 1.1 context and do nothing under GL ES 2.0 (whose interface draws without them).
#pragma once

#include "engine/VyrCore/math/VyrMatrix.h"
#include "engine/VyrCore/math/VyrVector3.h"

class CameraSystem {
 public:
  // Defaults: position (0,0,0), target (0,-1,0), up (0,1,0), near 0.1, far 500, field of view 70;
  // screen size from the content size at construction; rotated when the game runs in landscape.
  CameraSystem();

  void SetFieldOfView(float degrees);
  float GetFieldOfView() const { return field_of_view_; }
  // Content width / height, swapped when rotated.
  float GetScreenWidth() const;
  float GetScreenHeight() const;

  // Loads GL_PROJECTION with the perspective (or orthographic) projection, sets the viewport and
  // resets GL_MODELVIEW.
  void SetPerspectiveProjection();
  // Loads a 2D projection in points.
  void SetOrthographicProjection();
  // Builds the view matrix from position, target and up, loads it into GL_MODELVIEW and reads the
  // projection back from GL.
  void SetupCameraMatrix();
  // The screen point (points, origin bottom left) of a world point; see the projection rules.
  VyrVector3 WorldToScreenCoordinates(const VyrVector3& point) const;

  void SetPosition(const VyrVector3& position) { position_ = position; }
  void SetTarget(const VyrVector3& target) { target_ = target; }
  void SetUp(const VyrVector3& up) { up_ = up; }
  void SetNearFar(float near_plane, float far_plane);
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  void SetOrthographicHalfHeight(float half_height) { orthographic_half_height_ = half_height; }
  void SetRotated(bool rotated) { rotated_ = rotated; }
  // Replaces the projection read from GL (what SetupCameraMatrix would read).
  void SetProjectionMatrix(const VyrMatrix& projection);
  // Replaces the view matrix (what SetupCameraMatrix would build), with its inverse.
  void SetViewMatrix(const VyrMatrix& view);

  const VyrVector3& GetPosition() const { return position_; }
  const VyrVector3& GetTarget() const { return target_; }
  const VyrMatrix& GetViewMatrix() const { return view_; }
  const VyrMatrix& GetInverseViewMatrix() const { return inverse_view_; }
  const VyrMatrix& GetCameraRotation() const { return camera_rotation_; }
  const VyrMatrix& GetProjectionMatrix() const { return projection_; }
  float GetNearHalfHeight() const { return near_half_height_; }
  bool IsRotated() const { return rotated_; }
  bool IsOrthographic() const { return orthographic_; }

 private:
  // Content size (swapped when rotated).
  void RotatedContentSize(float& width, float& height) const;
  void SetViewport() const;

  VyrVector3 position_{0.0f, 0.0f, 0.0f};
  VyrVector3 target_{0.0f, -1.0f, 0.0f};
  VyrVector3 up_{0.0f, 1.0f, 0.0f};
  VyrMatrix camera_rotation_;
  VyrMatrix inverse_view_;
  VyrMatrix view_;
  VyrMatrix projection_;
  VyrMatrix inverse_projection_;
  float near_ = 0.1f;
  float far_ = 500.0f;
  float half_width_ = 0.0f;
  float half_height_ = 0.0f;
  float screen_width_ = 0.0f;
  float screen_height_ = 0.0f;
  float field_of_view_ = 70.0f;
  float near_half_height_ = 0.0f;
  bool rotated_ = false;
  bool orthographic_ = false;
  float orthographic_half_height_ = 1.0f;
  float orthographic_half_width_ = 1.0f;
};
