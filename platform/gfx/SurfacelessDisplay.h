// plat::SurfacelessDisplay: a hold on the process's EGL display on Mesa's surfaceless platform. EGL
// hands out one display per platform, and eglTerminate ends it for all its users, so the holds are
// counted: the first initialises the display, the last terminates it. Terminating it stops the
// driver's own threads (the rasteriser's and its thread pools'), so none of them outlives the
// surfaces and the process ends with no driver thread running. The driver itself stays loaded once
// initialised. Thread-safe: a hold taken while another thread initialises the display waits for it.
#pragma once

#include <EGL/egl.h>

namespace plat {

class SurfacelessDisplay {
 public:
  // Holds the display, initialising it when no one else holds it.
  SurfacelessDisplay();
  // Lets go; the last hold terminates the display. The holder's contexts and surfaces must be gone.
  ~SurfacelessDisplay();
  SurfacelessDisplay(const SurfacelessDisplay&) = delete;
  SurfacelessDisplay& operator=(const SurfacelessDisplay&) = delete;

  // The initialised display; EGL_NO_DISPLAY (and nothing held) when there is none.
  EGLDisplay display() const { return display_; }

 private:
  EGLDisplay display_ = EGL_NO_DISPLAY;
};

}  // namespace plat
