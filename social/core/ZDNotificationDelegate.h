// ZDNotificationDelegate: what the game hears of the client's notice banners; optional (default:
// nothing). Main thread.
#pragma once

#include "ns/Value.h"

class ZDNotificationDelegate {
 public:
  // As a notice banner begins; notice is its data.
  virtual void notificationWillShow(const ns::Value& notice) { (void)notice; }

 protected:
  ~ZDNotificationDelegate() = default;
};
