// Test support of the GL interface suite: a headless surface of the GL ES version asked for, the
// renderer of that version installed, the drawing state a root's draw sets up, and readback of
// the framebuffer (rows bottom first, RGBA).
#pragma once

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/IPhoneApp/ui/JovHelperFunctions.h"
#include "framework/IPhoneApp/ui/JovObject.h"
#include "framework/IPhoneApp/ui/JovRenderer.h"
#include "platform/gfx/Surface.h"

namespace gl_test {

class GLSurface {
 public:
  GLSurface(int gl_version, int width, int height) : width_(width), height_(height) {
    plat::SurfaceOptions options;
    options.widthPoints = width;
    options.heightPoints = height;
    options.scale = 1;
    options.glVersion = gl_version;
    options.headless = true;
    surface_ = plat::Surface::create(options);
    if (surface_ == nullptr || surface_->glVersion() != gl_version) return;
    JovObject::SetCurrentRenderer(gl_version == 2 ? GetJovRendererGL2() : GetJovRendererGL1());
  }
  ~GLSurface() { JovObject::SetCurrentRenderer(nullptr); }

  bool IsReady() const { return surface_ != nullptr && JovObject::GetCurrentRenderer() != nullptr; }
  int Version() const { return surface_->glVersion(); }

  // Clears to transparent black and draws `root` as a screen does: no depth test, blending as asked.
  void Draw(JovObject& root, bool blend) {
    glViewport(0, 0, width_, height_);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    if (blend) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
    if (Version() == 1) {
      glEnable(GL_TEXTURE_2D);
      glEnableClientState(GL_VERTEX_ARRAY);
      glEnableClientState(GL_COLOR_ARRAY);
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    JovObject::JovDrawTraversalState state{
        JovHelperFunctions::CreateViewMatrix(),
        JovHelperFunctions::ProjectionForContentSize(static_cast<float>(width_), static_cast<float>(height_),
                                                     false)};
    JovObject::GetCurrentRenderer()->BeginRendering();
    root.Tick(0.0f);
    root.Draw(state);
    glFinish();
  }

  // RGBA bytes of the whole framebuffer, bottom row first.
  std::vector<uint8_t> Read() const {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  const uint8_t* Pixel(const std::vector<uint8_t>& pixels, int x, int y) const {
    return &pixels[(static_cast<std::size_t>(y) * width_ + x) * 4];
  }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_, height_;
  std::unique_ptr<plat::Surface> surface_;
};

// The largest difference of any channel between two equally sized captures.
inline int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int largest = a.size() == b.size() ? 0 : 256;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

}  // namespace gl_test
