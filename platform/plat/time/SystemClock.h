// plat::SystemClock: monotonic time read from CLOCK_MONOTONIC.
#pragma once

#include "platform/plat/time/Clock.h"

namespace plat {

class SystemClock : public Clock {
 public:
  double now() const override;
};

}  // namespace plat
