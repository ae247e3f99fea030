// ZDNotificationDelegate: what the game hears of the client's notice banners, and its say in them.
// Every method is optional; the defaults do what a delegate without the method gets: every notice is
// allowed, and nothing is heard. Each is given the notice's data (a ZDNotificationData object).
// Main thread.
#pragma once

#include "platform/ns/collections/Value.h"

class ZDNotificationDelegate {
 public:
  // Whether the notice may be shown; a delegate that does not answer allows every notice.
  virtual bool isZuraDuzavNotificationAllowed(const ns::Value& notice) {
    (void)notice;
    return true;
  }
  // As a notice banner begins.
  virtual void notificationWillShow(const ns::Value& notice) { (void)notice; }
  // A notice was refused (by the delegate, or because the platform is disabled).
  virtual void handleDisallowedNotification(const ns::Value& notice) { (void)notice; }

 protected:
  ~ZDNotificationDelegate() = default;
};
