// ZDSocialNotificationApi: the class delegate, the custom link and the game's post call.
#include "social/services/account/ZDSocialNotificationApi.h"

#include "social/services/account/ZDSocialNotificationApiDelegate.h"
#include "social/services/account/ZDSocialNotificationService.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDClassDelegate.h"

namespace {

using SocialNotificationApiClassDelegate = ZDClassDelegate<ZDSocialNotificationApiDelegate>;

// Passes the game's posts to the notification service and tells one class-wide delegate how they
// went. sendWithText adds the stored link and files the request under module(); the service later
// calls sendSuccess or sendFailure, which do nothing without a delegate. The link sits in a
// function-local static and applies to later posts until setCustomUrl replaces it.
std::optional<std::string>& customUrlSlot() {
  static std::optional<std::string> sCustomUrl;
  return sCustomUrl;
}

}  // namespace

void ZDSocialNotificationApi::setDelegate(ZDSocialNotificationApiDelegate* delegate) {
  SocialNotificationApiClassDelegate::set(delegate);
}

ns::Object& ZDSocialNotificationApi::module() { return SocialNotificationApiClassDelegate::module(); }

void ZDSocialNotificationApi::setCustomUrl(std::optional<std::string> url) { customUrlSlot() = std::move(url); }

const std::optional<std::string>& ZDSocialNotificationApi::customUrl() { return customUrlSlot(); }

ns::Ref<ZDRequestHandle> ZDSocialNotificationApi::sendWithText(const std::string& text, const std::string& imageName) {
  // An unset link travels as "", which the service's factory turns back into no link.
  ns::Ref<ZDRequestHandle> handle =
      ZDSocialNotificationService::sendWithText(text, imageName, customUrlSlot().value_or(""));
  ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&module()));
  return handle;
}

// The service calls this for posts started through its own methods too, not only for those begun
// by sendWithText here.
void ZDSocialNotificationApi::sendSuccess() {
  if (ZDSocialNotificationApiDelegate* target = SocialNotificationApiClassDelegate::get())
    target->didSendSocialNotificaiton();
}

void ZDSocialNotificationApi::sendFailure() {
  if (ZDSocialNotificationApiDelegate* target = SocialNotificationApiClassDelegate::get())
    target->didFailSendSocialNotification();
}
