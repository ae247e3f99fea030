// Loaded with LD_PRELOAD by first_frame.py: at a program's first eglSwapBuffers (its first drawn
// frame), writes CLOCK_MONOTONIC in nanoseconds to the file FIRST_FRAME_STAMP names, once the
// real swap has returned, and ends the process there, so what follows is not timed or waited for.
#include <EGL/egl.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface) {
  using Swap = EGLBoolean (*)(EGLDisplay, EGLSurface);
  static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "eglSwapBuffers"));
  const EGLBoolean swapped = real != nullptr ? real(display, surface) : EGL_FALSE;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  if (const char* path = std::getenv("FIRST_FRAME_STAMP"); path != nullptr) {
    if (std::FILE* stamp = std::fopen(path, "w"); stamp != nullptr) {
      std::fprintf(stamp, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
      std::fclose(stamp);
    }
  }
  _exit(swapped == EGL_TRUE ? 0 : 3);
}
