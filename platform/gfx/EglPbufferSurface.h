// plat::EglPbufferSurface: the headless surface: an EGL pbuffer with a GL ES context on Mesa's
// surfaceless platform (llvmpipe), no window and no events.
#pragma once

#include <EGL/egl.h>

#include <memory>

#include "platform/gfx/Surface.h"
#include "platform/gfx/SurfacelessDisplay.h"

namespace plat {

class EglPbufferSurface : public Surface {
 public:
  // Null, with a log line, when EGL has no surfaceless display or no context can be made current.
  static std::unique_ptr<EglPbufferSurface> create(const SurfaceOptions& options);
  ~EglPbufferSurface() override;

  int glVersion() const override { return glVersion_; }
  bool isWindowed() const override { return false; }
  bool makeCurrent() override;
  bool isCurrent() const override;
  void clearCurrent() override;
  // Finishes the frame before the swap.
  bool present() override;
  bool pumpEvents(const EventHandler&) override { return false; }

 private:
  explicit EglPbufferSurface(const SurfaceOptions& options) : Surface(options) {}
  // Config, pbuffer and context for GL ES `version`; false when any of them fails.
  bool createContext(int version);

  SurfacelessDisplay hold_;  // outlives the context and pbuffer, which the destructor ends
  EGLDisplay display_ = hold_.display();
  EGLSurface surface_ = EGL_NO_SURFACE;
  EGLContext context_ = EGL_NO_CONTEXT;
  int glVersion_ = 0;
};

}  // namespace plat
