// EAGLView: the view whose layer is the GL drawable. It owns the plat::Surface (the layer and the
// GL ES context, created at the configured version with a fall-back from 2.0 to 1.1; shared with an
// owner that asks to keep it, the context then current until that owner lets the surface go) and
// brackets each frame's drawing. Its framebuffer is the surface's default one (RGBA8 colour, 16-bit
// depth from the EGL config): createFramebuffer only reads its size.
//
// Creation fails (null) when no context can be made current. A capture hook, when set, runs after
// the frame is drawn and before it is presented (frame captures read the finished frame).
//
// Threads: main thread only.
#pragma once

#include <functional>
#include <memory>

#include "framework/IPhoneApp/input/VyrPoint.h"
#include "framework/IPhoneApp/shell/GLConfig.h"
#include "framework/IPhoneApp/shell/ViewBounds.h"
#include "platform/gfx/Surface.h"

class EAGLView {
 public:
  // Creates the surface of frame × surface.scale pixels, makes it current, records the GL version
  // obtained in the application object and builds the GL configuration.
  static std::unique_ptr<EAGLView> initWithFrame(const ViewBounds& frame, const plat::SurfaceOptions& surface);
  ~EAGLView();
  EAGLView(const EAGLView&) = delete;
  EAGLView& operator=(const EAGLView&) = delete;

  // Lays out once, makes the context current and binds the framebuffer.
  void BeginDrawing();
  // Discards the depth attachment where supported, runs the capture hook, presents (a headless
  // surface finishes the frame first).
  void EndDrawing();
  // Once only: (re)builds the framebuffer.
  void layoutSubviews();
  bool createFramebuffer();
  void destroyFramebuffer();

  // Backing size in pixels; before the framebuffer is built, bounds × the main screen's scale.
  VyrPoint<float> GetFramebufferSize();
  // Bounds: origin (0, 0) and the frame's size.
  ViewBounds GetBounds() const { return {0.0f, 0.0f, frame_.width, frame_.height, frame_.content_scale}; }
  const ViewBounds& GetFrame() const { return frame_; }
  void SetFrame(const ViewBounds& frame) { frame_ = frame; }
  float contentScaleFactor() const { return static_cast<float>(surface_->scale()); }

  plat::Surface& context() { return *surface_; }
  // The surface, for an owner that lets it go after the view (the game's runner keeps its window to
  // the end of the run).
  std::shared_ptr<plat::Surface> sharedSurface() const { return surface_; }
  const GLConfig& glConfig() const { return *gl_config_; }
  void *GetCGContext() const { return nullptr; }

  void setCaptureHook(std::function<void()> hook) { capture_hook_ = std::move(hook); }

  unsigned viewFramebuffer() const { return view_framebuffer_; }
  bool doneLayout() const { return done_layout_; }

 private:
  using BindFramebuffer = void (*)(unsigned target, unsigned framebuffer);

  EAGLView(const ViewBounds& frame, std::unique_ptr<plat::Surface> surface);

  ViewBounds frame_;
  std::shared_ptr<plat::Surface> surface_;
  BindFramebuffer bind_framebuffer_ = nullptr;  // the context's entry point; null without one
  std::unique_ptr<GLConfig> gl_config_;
  unsigned view_framebuffer_ = 0;
  int backing_width_ = 0;
  int backing_height_ = 0;
  bool done_layout_ = false;
  std::function<void()> capture_hook_;
};
