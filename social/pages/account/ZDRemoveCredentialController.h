// ZDRemoveCredentialController: disconnects the player's Facebook or Twitter account (page
// "RemoveCredential"); whoever opens it calls setupForFacebook or setupForTwitter first (a settings
// row may name them). The submit button sends "users_credentials/remove.xml" with "credential_type"
// at once for a player with an e-mail and password; anyone else is warned in a sheet first, where
// "Continue" sends and "Go Back" pops. Once removed: the Facebook session logs out (for Facebook), the
// player's picture is cleared when it came from that network, the stored credential flag goes, and
// the page pops. Main thread.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "social/core/hooks/ZDPageSelectors.h"
#include "social/dashboard/controls/ZDDefaultButton.h"
#include "social/pages/account/ZDRemovalFormController.h"

class ZDRemoveCredentialController final : public ZDRemovalFormController, public ZDPageSelectors {
 public:
  static constexpr const char* kFacebookType = "FbconnectCredential";
  static constexpr const char* kTwitterType = "TwitterCredential";

  static ns::Ref<ZDRemoveCredentialController> page();

  void setupForFacebook();
  void setupForTwitter();
  std::map<std::string, Method> allowedSelectors() override;

  const std::string& credentialType() const { return mCredentialType; }

  // The submit button.
  void onSubmitPressed();

  std::string getFormSubmissionUrl() override { return "users_credentials/remove.xml"; }
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  void onFormSubmitted() override;
  void actionSheetDidDismissWithButtonIndex(ui::ActionSheet& sheet, int buttonIndex) override;
  void viewWillAppear(bool animated) override;

  void setWarningTextTwo(ns::Ref<ui::Label> label) { mWarningTextTwo = std::move(label); }
  ui::Label* warningTextTwo() const { return mWarningTextTwo.get(); }
  void setHeaderTitle(ns::Ref<ui::Label> label) { mHeaderTitle = std::move(label); }
  ui::Label* headerTitle() const { return mHeaderTitle.get(); }
  void setSubmitButton(ns::Ref<ZDDefaultButton> button) { mSubmitButton = std::move(button); }
  ZDDefaultButton* submitButton() const { return mSubmitButton.get(); }

  static void registerClass();

 private:
  ZDRemoveCredentialController();
  ~ZDRemoveCredentialController() override = default;

  void setup(const char* type, const char* spokenName, const std::string& title);
  void _logoutFacebookSession();

  ns::Ref<ui::Label> mWarningTextTwo;
  ns::Ref<ui::Label> mHeaderTitle;
  ns::Ref<ZDDefaultButton> mSubmitButton;
  std::string mCredentialType;
  std::string mCredentialSpokenName;
  // Runs before the page's own handling of a removal; none for Twitter.
  std::function<void()> mSubmittedDelegate;
};
