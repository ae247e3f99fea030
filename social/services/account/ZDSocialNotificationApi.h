// ZDSocialNotificationApi: the game's front of social posts: a class-wide delegate (not retained)
// that hears whether a post got past the permission step, and a link attached to every post sent
// through it. Requests it starts are filed under its module; no delegate cancels them. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "social/services/requests/ZDRequestHandle.h"

class ZDSocialNotificationApiDelegate;

class ZDSocialNotificationApi {
 public:
  ZDSocialNotificationApi() = delete;

  static void setDelegate(ZDSocialNotificationApiDelegate* delegate);
  static ns::Object& module();
  static void setCustomUrl(std::optional<std::string> url);
  static const std::optional<std::string>& customUrl();
  // Posts the text with the game's named image and the custom link; the handle, or null.
  static ns::Ref<ZDRequestHandle> sendWithText(const std::string& text, const std::string& imageName);
  // Tell the delegate.
  static void sendSuccess();
  static void sendFailure();
};
