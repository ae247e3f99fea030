// ZDNotification: the notice centre. In this least form it shows nothing: it records every call,
// in order, so that tests can see what the client asked for, and keeps the default notice as the
// full centre does (showDefaultNotice shows it once and forgets it). It acts as if the game's window
// exists: every loader handed over with a notice is started. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ZDNoticeCentre.h"
#include "services/ZDResource.h"

class ZDNotification final : public ZDNoticeCentre {
 public:
  // One call: its operation name and the arguments it carried.
  struct Call {
    std::string operation;
    ns::Ref<ZDNotificationData> notice;
    std::optional<std::string> status;
    ns::Ref<ZDResource> serverNotification;
  };

  // The shared notice centre, created on first use.
  static ZDNotification* sharedInstance();

  const std::vector<Call>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

  bool allowNotice(const ns::Ref<ZDNotificationData>& notice) override;
  void showBackgroundNotice(ns::Ref<ZDNotificationData> notice, std::optional<std::string> status) override;
  void showBackgroundNoticeForLoader(OAuthAPIRequestLoader& loader, ns::Ref<ZDNotificationData> notice) override;
  void setDefaultBackgroundNotice(ns::Ref<ZDNotificationData> notice, std::optional<std::string> status) override;
  void showDefaultNotice() override;
  void showServerNotification(ns::Ref<ZDResource> notification) override;

 private:
  ZDNotification() = default;
  ~ZDNotification() override = default;

  std::vector<Call> calls_;
  ns::Ref<ZDNotificationData> defaultNotice_;
  std::optional<std::string> defaultStatus_;
};
