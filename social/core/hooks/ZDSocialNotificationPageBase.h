// ZDSocialNotificationPageBase: the page asking the player's permission to post to social networks
// (page "SocialNotification") as the facade fills it. The pages supply the class; it is a page
// (ui::ViewController) too, and the facade finds this on the loaded page by a cross cast. Main
// thread.
#pragma once

#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZDSocialNotificationPageBase {
 public:
  // The notification to post when the player agrees.
  virtual void setSocialNotification(ns::Ref<ns::Object> notification) = 0;
  // Adds the packaged icon (file name) of one network the post goes to.
  virtual void addSocialNetworkIcon(const std::string& imageName) = 0;

 protected:
  ~ZDSocialNotificationPageBase() = default;
};
