// The shake detector's sample histories.
#include "social/pages/discovery/ZDShakeHistory.h"

#include <algorithm>

namespace {

// Each sample moves its axis one place back, and the axis's lowest and highest values then tell
// whether it shows a shake.
void pushFront(ZDShakeHistory::Samples& samples, float value) {
  // Copies from the back because the ranges overlap: 3, 2, 1 becomes 3, 3, 2 before the front is
  // overwritten.
  std::copy_backward(samples.begin(), samples.end() - 1, samples.end());
  samples.front() = value;
}

}  // namespace

bool ZDShakeHistory::addSample(float x, float y, float z) {
  pushFront(mPreviousX, x);
  pushFront(mPreviousY, y);
  pushFront(mPreviousZ, z);
  return checkShakeOnAxis(mPreviousX) || checkShakeOnAxis(mPreviousY) || checkShakeOnAxis(mPreviousZ);
}

void ZDShakeHistory::clear() {
  mPreviousX.fill(0);
  mPreviousY.fill(0);
  mPreviousZ.fill(0);
}

bool ZDShakeHistory::checkShakeOnAxis(const Samples& samples) {
  // Starting from 0, samples of 1.5 and 1.2 leave the lowest at 0: no shake.
  float lowest = 0;
  float highest = 0;
  for (float sample : samples) {
    lowest = std::min(lowest, sample);
    highest = std::max(highest, sample);
  }
  return lowest < -1 && highest > 1;
}
