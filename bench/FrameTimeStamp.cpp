// Loaded with LD_PRELOAD by headless_memory.py: stamps every eglSwapBuffers of a program (one per
// drawn frame) and, when the program exits, writes to the file FRAME_TIME_STAMP names the number
// of swaps and, in nanoseconds, CLOCK_MONOTONIC and the process's CPU time (all its threads) at
// the first and at the last swap, so the time per frame leaves out start-up and shutdown. Nothing
// is written for a program that swapped fewer than twice.
#include <cstdio>
#include <cstdlib>

#include "bench/SwapStamp.h"

namespace {

struct Stamp {
  long long wall = 0;
  long long cpu = 0;
};

long long swaps = 0;
Stamp first;
Stamp last;

__attribute__((destructor)) void WriteStamps() {
  const char* path = std::getenv("FRAME_TIME_STAMP");
  if (path == nullptr || swaps < 2) return;
  if (std::FILE* out = std::fopen(path, "w"); out != nullptr) {
    std::fprintf(out, "%lld %lld %lld %lld %lld\n", swaps, first.wall, last.wall, first.cpu, last.cpu);
    std::fclose(out);
  }
}

}  // namespace

extern "C" EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface) {
  const EGLBoolean swapped = swap_stamp::RealSwap(display, surface);
  last = {swap_stamp::Nanoseconds(CLOCK_MONOTONIC), swap_stamp::Nanoseconds(CLOCK_PROCESS_CPUTIME_ID)};
  if (swaps++ == 0) first = last;
  return swapped;
}
