// The GL view: surface and context, frame bracketing, framebuffer size.
#include "framework/IPhoneApp/shell/EAGLView.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <GLES/glext.h>

#include "engine/VyrCore/common/VyrLog.h"
#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "platform/ui/system/Screen.h"

std::unique_ptr<EAGLView> EAGLView::initWithFrame(const ViewBounds& frame, const plat::SurfaceOptions& surface) {
  plat::SurfaceOptions options = surface;
  options.widthPoints = static_cast<int>(frame.width);
  options.heightPoints = static_cast<int>(frame.height);
  std::unique_ptr<plat::Surface> created = plat::Surface::create(options);
  if (!created || !created->makeCurrent()) {
    VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_ERROR, "EAGLView: no GL ES context could be made current");
    return nullptr;
  }
  IPhoneApplication::SetOpenGLVersion(created->glVersion());
  return std::unique_ptr<EAGLView>(new EAGLView(frame, std::move(created)));
}

EAGLView::EAGLView(const ViewBounds& frame, std::unique_ptr<plat::Surface> surface)
    : frame_(frame), surface_(std::move(surface)) {
  gl_config_ = std::make_unique<GLConfig>();
  // GL ES 2 binds framebuffers in its core; GL ES 1.1 only through the framebuffer-object extension.
  const char* bind_name = surface_->glVersion() == 2                ? "glBindFramebuffer"
                          : gl_config_->HasFramebufferObject() ? "glBindFramebufferOES"
                                                               : nullptr;
  if (bind_name != nullptr) bind_framebuffer_ = reinterpret_cast<BindFramebuffer>(eglGetProcAddress(bind_name));
}

// The context is left to the surface, which lets it go when its last owner does: the game's runner
// keeps its window to the end of the run, so that the display is asked nothing until the run's
// status is decided.
EAGLView::~EAGLView() {
  VyrLog::Msg(LOGCHANNEL_GFX, LOGTYPE_INFO, "dealloc EAGLView");
  gl_config_.reset();
}

void EAGLView::BeginDrawing() {
  layoutSubviews();
  surface_->makeCurrent();
  if (bind_framebuffer_ != nullptr) bind_framebuffer_(GL_FRAMEBUFFER_OES, view_framebuffer_);
}

void EAGLView::EndDrawing() {
  if (gl_config_->HasDiscardFramebuffer()) {
    static const auto discard =
        reinterpret_cast<PFNGLDISCARDFRAMEBUFFEREXTPROC>(eglGetProcAddress("glDiscardFramebufferEXT"));
    const GLenum attachments[] = {GL_DEPTH_EXT};
    if (discard != nullptr) discard(GL_FRAMEBUFFER_OES, 1, attachments);
  }
  if (capture_hook_) capture_hook_();
  surface_->present();
}

void EAGLView::layoutSubviews() {
  if (done_layout_) return;
  surface_->makeCurrent();
  destroyFramebuffer();
  createFramebuffer();
  done_layout_ = true;
}

bool EAGLView::createFramebuffer() {
  view_framebuffer_ = 0;  // the surface's default framebuffer
  backing_width_ = surface_->backingWidth();
  backing_height_ = surface_->backingHeight();
  IPhoneApplication::SetFramebufferSize(GetFramebufferSize());
  return true;
}

void EAGLView::destroyFramebuffer() { view_framebuffer_ = 0; }

VyrPoint<float> EAGLView::GetFramebufferSize() {
  if (backing_width_ == 0 || backing_height_ == 0) {
    const float scale = static_cast<float>(ui::Screen::mainScreen().scale());
    backing_width_ = static_cast<int>(frame_.width * scale);
    backing_height_ = static_cast<int>(frame_.height * scale);
  }
  return {static_cast<float>(backing_width_), static_cast<float>(backing_height_)};
}
