// ZDGameProfilePageBase: the game profile page (root of the "GameProfile" tab) as the facade and the
// tabbed dashboard drive it. The pages supply the class; it is a page (ui::ViewController) too, and
// callers reach this interface by a cast from the page. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"

class ZDGameProfilePageInfo;

class ZDGameProfilePageBase {
 public:
  // Shows the profile of the given game (changeGameContext:).
  virtual void changeGameContext(ns::Ref<ZDGameProfilePageInfo> info) = 0;
  virtual void refreshView() = 0;
  // Sent by the tabbed dashboard when it loads the page: the page keeps its buttons' and its tab's
  // badges from the count notifications from then on.
  virtual void registerForBadgeNotifications() = 0;

 protected:
  ~ZDGameProfilePageBase() = default;
};
