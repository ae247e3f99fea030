// ReferralHandler: opens a store referral link the way the store expects: it follows the link's
// redirects (itunes_url holds each hop), then hands the last URL to the system's browser; when the
// chain fails it shows "Could not connect to the App Store". One shared handler serves the
// application object's OpenReferralURL.
//
//   idle --openReferralURL--> following --finished--> browser opened, idle
//                                       --failed--> alert shown, idle
//
// Main thread only; the follower keeps the handler alive while it loads.
#pragma once

#include <optional>

#include "platform/ns/net/URL.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/webview/RedirectFollower.h"

class ReferralHandler : public ns::Object, public ui::RedirectFollowerDelegate {
 public:
  static constexpr const char* kFailureMessage = "Could not connect to the App Store";

  // Drops any referral in progress and starts following `url`.
  void openReferralURL(const ns::URL& url);
  // The last hop seen; empty when idle.
  const std::optional<ns::URL>& itunes_url() const { return itunes_url_; }

  bool redirectFollowerShouldFollow(ui::RedirectFollower&, const ns::URL& target) override;
  void redirectFollowerDidFinish(ui::RedirectFollower& follower) override;
  void redirectFollowerDidFail(ui::RedirectFollower&, const ns::Error& error) override;

 protected:
  ~ReferralHandler() override;

 private:
  std::optional<ns::URL> itunes_url_;
  ns::Ref<ui::RedirectFollower> follower_;
};
