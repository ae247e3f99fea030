// plat::Accelerometer: the device's one shared accelerometer. It holds an update interval and one
// delegate (not owned) and hands each sample it is given to that delegate; without a delegate the
// sample is dropped. The samples come from whoever drives the device: the application shell passes
// the touch script's "accel" lines (plat::TouchSource), tests call deliverSample themselves. The
// interval is a setting for the sample source; this machine has no sensor to pace, so it does not
// thin out samples. Process-wide, main thread.
//
// A delegate that goes away while it is set must first put another (or none) in its place.
#pragma once

namespace plat {

class Accelerometer;

// One sample, in units of gravity per axis.
struct Acceleration {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

class AccelerometerDelegate {
 public:
  virtual void accelerometer(Accelerometer& accelerometer, const Acceleration& acceleration) = 0;

 protected:
  ~AccelerometerDelegate() = default;
};

class Accelerometer {
 public:
  static Accelerometer& sharedAccelerometer();

  // Seconds between samples; 0 until set.
  double updateInterval() const { return update_interval_; }
  void setUpdateInterval(double seconds) { update_interval_ = seconds; }
  // Null for none.
  AccelerometerDelegate* delegate() const { return delegate_; }
  void setDelegate(AccelerometerDelegate* delegate) { delegate_ = delegate; }

  // The delegate hears of the sample, when there is one.
  void deliverSample(double x, double y, double z);

 private:
  Accelerometer() = default;

  double update_interval_ = 0.0;
  AccelerometerDelegate* delegate_ = nullptr;
};

}  // namespace plat
