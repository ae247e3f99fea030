// Loaded with LD_PRELOAD by first_frame.py: at a program's first eglSwapBuffers (its first drawn
// frame), writes to the file FIRST_FRAME_STAMP names, once the real swap has returned, three times
// in nanoseconds: CLOCK_MONOTONIC, the process's CPU time (all its threads) and the swapping
// thread's CPU time; then ends the process there, so what follows is not timed or waited for.
// CPU times are steadier than wall time on a loaded machine.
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
  auto nanoseconds = [](clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  };
  const long long wall = nanoseconds(CLOCK_MONOTONIC);
  if (const char* path = std::getenv("FIRST_FRAME_STAMP"); path != nullptr) {
    if (std::FILE* stamp = std::fopen(path, "w"); stamp != nullptr) {
      std::fprintf(stamp, "%lld %lld %lld\n", wall, nanoseconds(CLOCK_PROCESS_CPUTIME_ID),
                   nanoseconds(CLOCK_THREAD_CPUTIME_ID));
      std::fclose(stamp);
    }
  }
  _exit(swapped == EGL_TRUE ? 0 : 3);
}
