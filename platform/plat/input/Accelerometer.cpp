// The shared accelerometer.
#include "platform/plat/input/Accelerometer.h"

namespace plat {

// Builds the one instance on first use; each sample delivered reaches the current delegate within
// the same call.
Accelerometer& Accelerometer::sharedAccelerometer() {
  static Accelerometer shared;
  return shared;
}

void Accelerometer::deliverSample(double x, double y, double z) {
  if (delegate_ != nullptr) delegate_->accelerometer(*this, Acceleration{x, y, z});
}

}  // namespace plat
