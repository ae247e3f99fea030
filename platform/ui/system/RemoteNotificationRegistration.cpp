// The kept request for push notices.
#include "platform/ui/system/RemoteNotificationRegistration.h"

namespace ui {

RemoteNotificationRegistration& RemoteNotificationRegistration::shared() {
  static RemoteNotificationRegistration registration;
  return registration;
}

}  // namespace ui
