// BallTrail: the ribbon drawn behind the flying ball, through its last (up to 30) drawn positions,
// facing the camera and flickering up to the aftertouch's intensity. The world hands it the camera
// system before each draw (the view axis the ribbon turns across).
//
// Ownership: holds one reference on the stroke texture "hud_stroke" (none when it is missing: the
// trail then draws nothing). Threads: main thread with the GL ES 1.1 context current for Draw.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/VyrCore/math/VyrColour.h"
#include "engine/VyrCore/math/VyrVector3.h"

class Ball;
class CameraSystem;
class VyrTextureResource;

class BallTrail {
 public:
  static constexpr int kMaxPoints = 30;
  static constexpr float kLowestIntensity = 0.2f;
  static constexpr float kHighestIntensity = 0.9f;
  static constexpr const char* kStrokeTexture = "hud_stroke";

  struct Vertex {
    VyrVector3 position;
    uint8_t colour[4];
    float u;
    float v;
  };

  BallTrail();
  ~BallTrail();
  BallTrail(const BallTrail&) = delete;
  BallTrail& operator=(const BallTrail&) = delete;

  // Copies the view axis (the second row of the camera's view matrix).
  void SetCameraSystem(const CameraSystem& camera);
  void SetColour(const VyrColour& colour) { colour_ = colour; }
  // The strip for `ball`'s path: two vertices a point, empty below two points.
  std::vector<Vertex> BuildStrip(const Ball& ball, float intensity) const;
  void Draw(const Ball& ball, float intensity);
  const VyrVector3& GetViewAxis() const { return view_axis_; }

 private:
  VyrTextureResource* stroke_texture_ = nullptr;
  VyrColour colour_{1.0f, 1.0f, 1.0f, 1.0f};
  VyrVector3 view_axis_;
};
