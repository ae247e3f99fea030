// Wall-clock dates.
#include "platform/ns/time/Date.h"

#include <chrono>

namespace ns {

// Converts the system clock's count to seconds as a double, keeping the fraction.
Date Date::now() {
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return Date(std::chrono::duration<double>(sinceEpoch).count());
}

}  // namespace ns
