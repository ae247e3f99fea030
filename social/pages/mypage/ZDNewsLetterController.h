// ZDNewsLetterController: the subscription to e-mail news from the maker of the stack's game, or of
// the running game when the stack has none (page "NewsLetter": a summary and a description over the
// switch). Each appearance reads the subscription from the server. The newsletter needs an e-mail
// and password on the account: switching on without one sends nothing, puts the switch back and
// offers to add them; once they are added and the page shows again, it subscribes without a
// second tap.
//
//   idle --"Enable Account Retrieval"--> securing (credential page pushed)
//   securing --shown again, credential added--> subscribing --reply--> idle
//   securing --shown again, no credential--> reading --reply--> idle
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/foundation/common/ZDCallbackable.h"

class ZDNewsLetterController final : public ZDViewController, public ZDCallbackable, public ui::ActionSheetDelegate {
 public:
  static constexpr const char* kSecureTitle =
      "To subscribe you must first enable account retrieval with an e-mail and password.";
  static constexpr const char* kSecureButton = "Enable Account Retrieval";

  // A page whose view comes from the named layout.
  static ns::Ref<ZDNewsLetterController> pageWithLayout(std::string layoutName);

  // The switch's action.
  void subscriptionChanged();
  // Shows the state and sends it.
  void setSubscriptionState(bool subscribed);
  void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) override;
  // The stack's game, none without one (the service then takes the running game).
  std::optional<std::string> getClientApplicationId() const;

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  bool canReceiveCallbacksNow() override { return navigationController() != nullptr; }

  // Replies.
  void _onSubscriptionRead(const ns::Value& series, const ns::Value&);
  void _onRequestEnded(const ns::Value&, const ns::Value&) { hideLoadingScreen(); }

  ui::Label* summaryLabel() const { return mSummaryLabel.get(); }
  void setSummaryLabel(ns::Ref<ui::Label> label) { mSummaryLabel = std::move(label); }
  ui::Label* descriptionLabel() const { return mDescriptionLabel.get(); }
  void setDescriptionLabel(ns::Ref<ui::Label> label) { mDescriptionLabel = std::move(label); }
  ui::Switch* subscriptionSwitch() const { return mSubscriptionSwitch.get(); }
  void setSubscriptionSwitch(ns::Ref<ui::Switch> toggle) { mSubscriptionSwitch = std::move(toggle); }

 private:
  explicit ZDNewsLetterController(std::string layoutName);
  ~ZDNewsLetterController() override;

  // Reads the subscription under the loading indicator.
  void doServerAction();

  ns::Ref<ui::Label> mSummaryLabel;
  ns::Ref<ui::Label> mDescriptionLabel;
  ns::Ref<ui::Switch> mSubscriptionSwitch;
  ns::Ref<ui::ActionSheet> mSecureSheet;
  bool mSecuringAccount = false;
};
