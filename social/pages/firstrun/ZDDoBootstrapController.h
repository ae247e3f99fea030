// ZDDoBootstrapController: the page that finds the device's accounts and logs in after the approval
// (page "DoBootstrap"). Online, it asks for the device's users: none creates an account, one logs
// that user in, and both go on to "NewAccount" or "ExistingAccount"; two or more go to the list
// ("ExistingAccountMultiple") without a login. While the search and the login are on their way, and
// while the first look-up of the server's name has not answered whether it can be reached, the
// page reads "Logging In" above a turning spinner. Without a server configured, offline, or when the
// search or login fails, the page shows an error text that names the cause and what puts it right,
// and stays until "_skip" closes the flow. A search a busy server asked to make later is made again
// then (a login, the facade makes again). "_skip" leaves the search and the login to go on unseen:
// only a failure is told, by a notice. Its layout "DoBootstrap" has
// the outlets "titleLabel", "messageLabel", "activityIndicator" and the skip button. The complete
// callback travels on with the flow and runs once, when it closes. Main thread.
#pragma once

#include <string>

#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/text/Label.h"
#include "social/core/facade/ZDLoginFailureLog.h"
#include "social/core/hooks/ZDBootstrapPageBase.h"
#include "social/core/requests/ZDReachabilityObserver.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDPointer.h"

class ZDDoBootstrapController final : public ZDBootstrapPageBase, public ZDCallbackable {
 public:
  static constexpr const char* kWaitingTitle = "Logging In";
  static constexpr const char* kOfflineMessage =
      "You're offline! ZuraDuzav needs to connect to the internet one time to look up or create your account. "
      "Please connect to the internet and restart this application to enable ZuraDuzav.";

  ZDDoBootstrapController();
  static ns::Ref<ZDDoBootstrapController> page();
  // The error text for a login or account search that failed for the cause: what happened and what
  // puts it right (ZDLoginFailureText), the first-run offline text when offline, and the "failed to
  // initialize" text when nothing names the cause, with the "support-email" address only when one
  // can be written to.
  // `failure` is what the failure callback got (a certificate's names come from it).
  static std::string failureMessage(ZDLoginFailure cause, const ns::Value& failure = ns::Value());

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
  // A reachability report: the first one, awaited, decides whether the accounts are sought.
  void onReachabilityStatusChanged(int status);
  // The same, heard by the observer that keeps the page once the player has left it.
  void _serverCheckAnsweredAfterLeaving(const ns::Value& status, const ns::Value&);

  // The device's accounts found: the next page, or, once the player has left, the login unseen.
  void _findUsersSucceeded(const ns::Value& series, const ns::Value&);
  // On a first run the search is the first request: its failure is told and logged as a failed
  // login's is (by a notice once the player has left the wait).
  void _findUsersFailed(const ns::Value& request, const ns::Value&);
  void _bootstrapSucceded(const ns::Value&, const ns::Value&);
  // `request` is what the failure callback got (ZDLoginFailureOf): it picks the text.
  void _bootstrapFailed(const ns::Value& request, const ns::Value&);
  // Leaves the wait or an error: the flow closes, then the complete callback runs. A search or login
  // still on its way goes on unseen (a search found goes on to its login) and opens no page; a
  // failure is told by a notice.
  void _skip();

 protected:
  ~ZDDoBootstrapController() override = default;

 private:
  // Seeks the device's accounts when the server is configured and reachable, else says why not;
  // waits for the reachability watch's first answer when it has none.
  void findAccounts();
  // Asks for the device's accounts.
  void findUsers();
  // The search and the login under way: the title says so and the spinner turns.
  void showWaiting();
  // The failure's text on the page, logged once as the login's failure in the same words.
  void showFailure(ZDLoginFailure cause, const ns::Value& failure);
  void showMessage(const std::string& message);

  ns::Ref<ui::Label> titleLabel_;
  ns::Ref<ui::Label> messageLabel_;
  ns::Ref<ui::ActivityIndicatorView> activityIndicator_;
  ZDDelegate complete_;
  bool left_ = false;
  // Kept while the page lives once it waited for the watch's first answer.
  ZDPointer<ZDReachabilityObserver> serverCheck_;
  bool awaitingServerCheck_ = false;
};
