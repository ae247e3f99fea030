// Loaded with LD_PRELOAD by first_frame.py: at a program's first eglSwapBuffers (its first drawn
// frame), writes to the file FIRST_FRAME_STAMP names, once the real swap has returned, three times
// in nanoseconds: CLOCK_MONOTONIC, the process's CPU time (all its threads) and the swapping
// thread's CPU time; then ends the process there, so what follows is not timed or waited for.
// CPU times are steadier than wall time on a loaded machine.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "bench/SwapStamp.h"

extern "C" EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface) {
  const EGLBoolean swapped = swap_stamp::RealSwap(display, surface);
  const long long wall = swap_stamp::Nanoseconds(CLOCK_MONOTONIC);
  if (const char* path = std::getenv("FIRST_FRAME_STAMP"); path != nullptr) {
    if (std::FILE* stamp = std::fopen(path, "w"); stamp != nullptr) {
      std::fprintf(stamp, "%lld %lld %lld\n", wall, swap_stamp::Nanoseconds(CLOCK_PROCESS_CPUTIME_ID),
                   swap_stamp::Nanoseconds(CLOCK_THREAD_CPUTIME_ID));
      std::fclose(stamp);
    }
  }
  _exit(swapped == EGL_TRUE ? 0 : 3);
}
