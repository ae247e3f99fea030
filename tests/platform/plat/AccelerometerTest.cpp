// The shared accelerometer: one object for everyone, its interval, and samples reaching only the
// delegate of the moment.
#include <gtest/gtest.h>

#include <vector>

#include "platform/plat/input/Accelerometer.h"

namespace {

// Keeps each sample it is handed and who sent it, so that a test can tell which delegate got what.
// Samples are fed in by hand through deliverSample and go to whichever delegate is set at that
// moment. The accelerometer is shared by the whole process, so the fixture resets it after each
// test.
class Recorder final : public plat::AccelerometerDelegate {
 public:
  void accelerometer(plat::Accelerometer& accelerometer, const plat::Acceleration& acceleration) override {
    from = &accelerometer;
    samples.push_back({acceleration.x, acceleration.y, acceleration.z});
  }
  plat::Accelerometer* from = nullptr;
  std::vector<std::vector<double>> samples;
};

class SharedAccelerometer : public ::testing::Test {
 protected:
  // The recorders are locals of the test body and are gone by now, so the pointer must not stay
  // set. The interval test also expects to start from 0.0.
  void TearDown() override {
    shared().setDelegate(nullptr);
    shared().setUpdateInterval(0.0);
  }
  static plat::Accelerometer& shared() { return plat::Accelerometer::sharedAccelerometer(); }
};

TEST_F(SharedAccelerometer, SamplesGoToTheDelegateOfTheMomentAndAreDroppedWithoutOne) {
  EXPECT_EQ(&shared(), &plat::Accelerometer::sharedAccelerometer());
  Recorder first;
  Recorder second;
  // With no delegate set, this sample is lost and not saved up: first must begin with 0.5.
  shared().deliverSample(9, 9, 9);
  shared().setDelegate(&first);
  shared().deliverSample(0.5, -1.5, 2);
  shared().setDelegate(&second);
  shared().deliverSample(1, 2, 3);
  shared().setDelegate(nullptr);
  shared().deliverSample(4, 5, 6);
  EXPECT_EQ(first.samples, (std::vector<std::vector<double>>{{0.5, -1.5, 2}}));
  EXPECT_EQ(first.from, &shared());
  EXPECT_EQ(second.samples, (std::vector<std::vector<double>>{{1, 2, 3}}));
}

TEST_F(SharedAccelerometer, TheIntervalIsKeptAsSetAndDoesNotThinOutSamples) {
  EXPECT_EQ(shared().updateInterval(), 0.0);
  shared().setUpdateInterval(0.1);
  EXPECT_EQ(shared().updateInterval(), 0.1);
  Recorder recorder;
  shared().setDelegate(&recorder);
  for (int sample = 0; sample < 5; ++sample) shared().deliverSample(sample, 0, 0);
  EXPECT_EQ(recorder.samples.size(), 5u);
}

}  // namespace
