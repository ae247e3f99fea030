// The device's orientation and its notice.
#include "platform/ui/system/Device.h"

#include "platform/ns/runloop/NotificationCenter.h"

namespace ui {

Device& Device::currentDevice() {
  static Device device;
  return device;
}

void Device::setOrientation(int orientation) {
  // Setting the orientation already held posts nothing. The new value is stored before the post,
  // so an observer reading orientation() sees it.
  if (orientation == orientation_) return;
  orientation_ = orientation;
  ns::NotificationCenter::defaultCenter().postNotification(kDeviceOrientationDidChangeNotification);
}

}  // namespace ui
