// ZDAddOn: an optional extension of the client, registered with ZuraDuzav::registerAddOn and told
// about the facade's events in registration order. The game registers none. Every method but the
// settings defaults is optional: the default does nothing (and handles no push). Main thread.
#pragma once

#include "platform/ns/collections/Dictionary.h"

class ZDSettings;

class ZDAddOn {
 public:
  // Adds the add-on's default server settings to new settings (defaultSettings:).
  virtual void defaultSettings(ZDSettings& settings) = 0;
  // Start-up, with the start-up settings dictionary; shutdown.
  virtual void initializeAddOn(const ns::Dictionary& settings) { (void)settings; }
  virtual void shutdownAddOn() {}
  // After each login reply; when the local credentials are destroyed.
  virtual void userLoggedIn() {}
  virtual void userLoggedOut() {}
  virtual void loadSettings(ZDSettings& settings, const ns::Dictionary& reader) {
    (void)settings;
    (void)reader;
  }
  // Whether the add-on handled the push notification.
  virtual bool respondToPushNotification(const ns::Dictionary& notification, bool duringApplicationLaunch) {
    (void)notification;
    (void)duringApplicationLaunch;
    return false;
  }

 protected:
  ~ZDAddOn() = default;
};
