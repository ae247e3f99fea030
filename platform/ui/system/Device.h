// ui::Device: the device's physical orientation (the platform's device object): 0 unknown, 1
// portrait, 2 upside down, 3 landscape left, 4 landscape right, 5 face up, 6 face down. A change
// posts kDeviceOrientationDidChangeNotification on the default notification centre. The shell
// sets it from a touch script's "orientation" lines. One per process. Main thread only.
#pragma once

namespace ui {

inline constexpr const char* kDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

class Device {
 public:
  static Device& currentDevice();

  int orientation() const { return orientation_; }
  // Posts the notification when the orientation changes.
  void setOrientation(int orientation);

 private:
  Device() = default;
  int orientation_ = 1;
};

}  // namespace ui
