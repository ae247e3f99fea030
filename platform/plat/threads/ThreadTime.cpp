// The calling thread's processor time.
#include "platform/plat/threads/ThreadTime.h"

#include <time.h>

namespace plat {

double threadCpuSeconds() {
  timespec now = {};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace plat
