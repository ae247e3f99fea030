// ZDSocialNotificationApiDelegate: the class-wide delegate of ZDSocialNotificationApi. Every message
// is optional: the default body does nothing. Main thread.
#pragma once

class ZDSocialNotificationApiDelegate {
 public:
  // The permission step ran (whether or not anything was posted).
  virtual void didSendSocialNotificaiton() {}
  // The player's credentials could not be read.
  virtual void didFailSendSocialNotification() {}

 protected:
  ~ZDSocialNotificationApiDelegate() = default;
};
