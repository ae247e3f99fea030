// The headless EGL surface: surfaceless Mesa display, pbuffer, GL ES 1.1 or 2.0 context.
#include "platform/gfx/EglPbufferSurface.h"

#include <GLES2/gl2.h>

#include "platform/plat/system/Log.h"

namespace plat {

std::unique_ptr<EglPbufferSurface> EglPbufferSurface::create(const SurfaceOptions& options) {
  std::unique_ptr<EglPbufferSurface> surface(new EglPbufferSurface(options));
  if (surface->display_ == EGL_NO_DISPLAY) {
    Log("Surface: no surfaceless EGL display (error 0x%x)", eglGetError());
    return nullptr;
  }
  bool created = surface->createContext(options.glVersion == 2 ? 2 : 1);
  if (!created && options.glVersion == 2) created = surface->createContext(1);
  if (!created || !surface->makeCurrent()) {
    Log("Surface: no GL ES context could be made current (error 0x%x)", eglGetError());
    return nullptr;
  }
  return surface;
}

bool EglPbufferSurface::createContext(int version) {
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE, version == 2 ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_ES_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                     EGL_DEPTH_SIZE, 16, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (eglChooseConfig(display_, configAttributes, &config, 1, &count) == EGL_FALSE || count < 1) return false;
  const EGLint pbufferAttributes[] = {EGL_WIDTH, backingWidth(), EGL_HEIGHT, backingHeight(), EGL_NONE};
  EGLSurface surface = eglCreatePbufferSurface(display_, config, pbufferAttributes);
  if (surface == EGL_NO_SURFACE) return false;
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, version, EGL_NONE};
  EGLContext context = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    eglDestroySurface(display_, surface);
    return false;
  }
  surface_ = surface;
  context_ = context;
  glVersion_ = version;
  return true;
}

EglPbufferSurface::~EglPbufferSurface() {
  if (display_ == EGL_NO_DISPLAY) return;
  if (isCurrent()) clearCurrent();
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
  // The hold on the display goes after them: the last one terminates it.
}

bool EglPbufferSurface::makeCurrent() { return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE; }

bool EglPbufferSurface::isCurrent() const { return context_ != EGL_NO_CONTEXT && eglGetCurrentContext() == context_; }

void EglPbufferSurface::clearCurrent() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

bool EglPbufferSurface::present() {
  // A pbuffer's swap waits for nothing, so the driver would queue frame after frame (each with its
  // bins and vertex data) as fast as they are issued; finishing each one bounds that to one frame.
  glFinish();
  return eglSwapBuffers(display_, surface_) == EGL_TRUE;
}

}  // namespace plat
