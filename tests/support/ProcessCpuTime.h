// Test support: the processor time the whole process has used, every thread's: bounds on work kept
// in it do not count a loaded machine's waits against the work.
#pragma once

#include <ctime>

namespace test_support {

inline double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace test_support
