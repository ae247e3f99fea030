// ui::RemoteNotificationRegistration: the application's request for push notices (the platform's
// registration for remote notification types: 1 badge, 2 sound, 4 alert). There is no push service
// here: the request is kept (the types asked for last, 0 before any) and no token ever comes.
// One per process. Main thread only.
#pragma once

namespace ui {

class RemoteNotificationRegistration {
 public:
  static RemoteNotificationRegistration& shared();

  void registerForRemoteNotificationTypes(int types) { types_ = types; }
  int registeredTypes() const { return types_; }

 private:
  RemoteNotificationRegistration() = default;

  int types_ = 0;
};

}  // namespace ui
