// ZDSocialNotificationController: the page asking the player's permission to post to social
// networks (page "SocialNotification"). This least form draws nothing and records what it is given
// ("setSocialNotification", "addSocialNetworkIcon <file>"); agree() is the player's yes, which posts
// the notification without asking again. Main thread.
#pragma once

#include <string>

#include "core/ZDSocialNotificationPageBase.h"
#include "ui/ZDCallRecord.h"

class ZDSocialNotificationController final : public ZDSocialNotificationPageBase, public ZDCallRecord {
 public:
  static ns::Ref<ZDSocialNotificationController> page();

  void setSocialNotification(ns::Ref<ns::Object> notification) override;
  void addSocialNetworkIcon(const std::string& imageName) override;
  void agree();

 private:
  ZDSocialNotificationController() = default;
  ~ZDSocialNotificationController() override = default;

  ns::Ref<ns::Object> notification_;
};
