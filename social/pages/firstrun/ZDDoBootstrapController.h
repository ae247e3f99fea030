// ZDDoBootstrapController: the page that finds the device's accounts and logs in after the approval
// (page "DoBootstrap"). Online, it asks for the device's users: none creates an account, one logs
// that user in, and both go on to "NewAccount" or "ExistingAccount"; two or more go to the list
// ("ExistingAccountMultiple") without a login. Without a server configured, offline, or when the
// search or login fails, the page shows an error text that names the cause and stays until
// "_skip" closes the flow. Its layout "DoBootstrap" has
// the outlets "titleLabel", "messageLabel", "activityIndicator" and the skip button. The complete
// callback travels on with the flow and runs once, when it closes. Main thread.
#pragma once

#include <string>

#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/text/Label.h"
#include "social/core/hooks/ZDBootstrapPageBase.h"
#include "social/foundation/common/ZDCallbackable.h"

class ZDDoBootstrapController final : public ZDBootstrapPageBase, public ZDCallbackable {
 public:
  static constexpr const char* kOfflineMessage =
      "You're offline! ZuraDuzav needs to connect to the internet one time to look up or create your account. "
      "Please connect to the internet and restart this application to enable ZuraDuzav.";

  ZDDoBootstrapController();
  static ns::Ref<ZDDoBootstrapController> page();
  // The "failed to initialize" text, ending with the support address of the setting "support-email".
  static std::string failureMessage();
  // A server configured and routed to that did not answer, named by the setting "server-url".
  static std::string unreachableMessage();

  void setCompleteDelegate(const ZDDelegate& complete) override { complete_ = complete; }

  ui::Label* titleLabel() const { return titleLabel_.get(); }
  void setTitleLabel(ns::Ref<ui::Label> label) { titleLabel_ = std::move(label); }
  ui::Label* messageLabel() const { return messageLabel_.get(); }
  void setMessageLabel(ns::Ref<ui::Label> label) { messageLabel_ = std::move(label); }
  ui::ActivityIndicatorView* activityIndicator() const { return activityIndicator_.get(); }
  void setActivityIndicator(ns::Ref<ui::ActivityIndicatorView> view) { activityIndicator_ = std::move(view); }

  bool canReceiveCallbacksNow() override { return true; }
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  void _findUsersSucceeded(const ns::Value& series, const ns::Value&);
  void _bootstrapSucceded(const ns::Value&, const ns::Value&);
  // `request` is the failed loader (none when no request was made): its error picks the text.
  void _bootstrapFailed(const ns::Value& request, const ns::Value&);
  // Leaves an error: the flow closes, then the complete callback runs.
  void _skip();

 protected:
  ~ZDDoBootstrapController() override = default;

 private:
  void showMessage(const std::string& message);

  ns::Ref<ui::Label> titleLabel_;
  ns::Ref<ui::Label> messageLabel_;
  ns::Ref<ui::ActivityIndicatorView> activityIndicator_;
  ZDDelegate complete_;
};
