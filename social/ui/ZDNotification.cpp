// ZDNotification: the recording notice centre.
#include "ui/ZDNotification.h"

#include "foundation/oauth/OAuthAPIRequestLoader.h"

// Turns each request into an entry appended to calls_, approves every notice it is asked about,
// and holds one default notice with its status until showDefaultNotice consumes them. Arguments
// that a call does not carry are recorded as null or nullopt.
ZDNotification* ZDNotification::sharedInstance() {
  static ns::Ref<ZDNotification> shared = ns::Ref<ZDNotification>::adopt(new ZDNotification());
  return shared.get();
}

bool ZDNotification::allowNotice(const ns::Ref<ZDNotificationData>& notice) {
  calls_.push_back({"allowNotice", notice, std::nullopt, nullptr});
  return true;
}

void ZDNotification::showBackgroundNotice(ns::Ref<ZDNotificationData> notice, std::optional<std::string> status) {
  calls_.push_back({"showBackgroundNotice", std::move(notice), std::move(status), nullptr});
}

void ZDNotification::showBackgroundNoticeForLoader(OAuthAPIRequestLoader& loader,
                                                   ns::Ref<ZDNotificationData> notice) {
  // Recorded before the load starts, so a call made in the course of loading lands after this
  // entry.
  calls_.push_back({"showBackgroundNoticeForLoader", std::move(notice), std::nullopt, nullptr});
  loader.loadSynchronously(false);
}

void ZDNotification::setDefaultBackgroundNotice(ns::Ref<ZDNotificationData> notice,
                                                std::optional<std::string> status) {
  // The record takes copies; moving the arguments into the members first would leave it with
  // emptied values.
  calls_.push_back({"setDefaultBackgroundNotice", notice, status, nullptr});
  defaultNotice_ = std::move(notice);
  defaultStatus_ = std::move(status);
}

void ZDNotification::showDefaultNotice() {
  // With a default set, one call leaves two entries, "showDefaultNotice" and then
  // "showBackgroundNotice"; with none set it leaves just the first, with a null notice.
  calls_.push_back({"showDefaultNotice", defaultNotice_, defaultStatus_, nullptr});
  if (defaultNotice_ == nullptr) return;
  ns::Ref<ZDNotificationData> notice = std::move(defaultNotice_);
  defaultNotice_ = nullptr;
  showBackgroundNotice(std::move(notice), std::exchange(defaultStatus_, std::nullopt));
}

void ZDNotification::showServerNotification(ns::Ref<ZDResource> notification) {
  calls_.push_back({"showServerNotification", nullptr, std::nullopt, std::move(notification)});
}
