// What the swap-stamping libraries that bench scripts preload share: the program's real
// eglSwapBuffers (found past the library) and the clocks they read, in nanoseconds.
#pragma once

#include <EGL/egl.h>
#include <dlfcn.h>

#include <ctime>

namespace swap_stamp {

inline EGLBoolean RealSwap(EGLDisplay display, EGLSurface surface) {
  using Swap = EGLBoolean (*)(EGLDisplay, EGLSurface);
  static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "eglSwapBuffers"));
  return real != nullptr ? real(display, surface) : EGL_FALSE;
}

inline long long Nanoseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

}  // namespace swap_stamp
