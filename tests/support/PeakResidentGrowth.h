// Test support: how much resident memory the process gains at its peak while some work runs, from
// the kernel's high-water mark (reset before the work). Counts every allocation, libraries' too.
#pragma once

#include <cstddef>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace test_support {

// The value of a "Vm...:" line of /proc/self/status, in kilobytes.
inline long processStatusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  }
  throw std::runtime_error("no " + field + " in /proc/self/status");
}

// Bytes by which the peak resident size, during `work`, exceeded the resident size before it.
inline std::size_t peakResidentGrowth(const std::function<void()>& work) {
  std::ofstream reset("/proc/self/clear_refs");
  reset << "5";  // resets the high-water mark to the current resident size
  reset.close();
  if (!reset) throw std::runtime_error("the resident high-water mark cannot be reset");
  const long before = processStatusKilobytes("VmRSS:");
  work();
  const long peak = processStatusKilobytes("VmHWM:");
  return peak > before ? static_cast<std::size_t>(peak - before) * 1024 : 0;
}

}  // namespace test_support
