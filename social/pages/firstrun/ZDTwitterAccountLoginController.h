// ZDTwitterAccountLoginController: signs in with, or adds, the player's Twitter account (page
// "TwitterAccountLogin", layout of the same name: user name tag 1, password tag 2, secure).
// Signing in: an unsigned POST "session.xml"; adding: a signed POST "users_credentials.xml" that also
// carries "enable_stream_integration" (the switch). Both carry credential[username],
// credential[password], "udid" and credential_type "twitter". A settings row may ask the page to
// run "setupForConnectTwitter" (adding). While it shows, the intro flow takes the full screen. Main
// thread.
#pragma once

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/text/Label.h"
#include "social/core/hooks/ZDPageSelectors.h"
#include "social/pages/firstrun/ZDAccountSetupBaseController.h"

class ZDTwitterAccountLoginController : public ZDAccountSetupBaseController, public ZDPageSelectors {
 public:
  ZDTwitterAccountLoginController();

  void setIntegrationInfoLabel(ns::Ref<ui::Label> label) { mIntegrationInfoLabel = std::move(label); }
  void setContentView(ns::Ref<ui::View> view) { mContentView = std::move(view); }
  void setSubmitButton(ns::Ref<ui::Button> button) { mSubmitButton = std::move(button); }
  void setStreamIntegrationLabel(ns::Ref<ui::Label> label) { mStreamIntegrationLabel = std::move(label); }
  void setStreamIntegrationSwitch(ns::Ref<ui::Switch> toggle) { mStreamIntegrationSwitch = std::move(toggle); }
  ui::Label* integrationInfoLabel() const { return mIntegrationInfoLabel.get(); }
  ui::Switch* streamIntegrationSwitch() const { return mStreamIntegrationSwitch.get(); }

  void setupForConnectTwitter() { setAddingAdditionalCredential(true); }
  std::map<std::string, Method> allowedSelectors() override;

  std::string getFormSubmissionUrl() override;
  std::string singularResourceName() override { return "credential"; }
  std::string getLoadingScreenText() const override;
  bool shouldUseOAuth() override { return addingAdditionalCredential(); }
  void populateViewDataMap(ZDViewDataMap& map) override;
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  void onFormSubmitted() override;
  ns::Ref<ui::ViewController> controllerToPushOnCompletion() override;

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  static void registerClass();

 protected:
  ~ZDTwitterAccountLoginController() override = default;

 private:
  ns::Ref<ui::Label> mIntegrationInfoLabel;
  ns::Ref<ui::View> mContentView;
  ns::Ref<ui::Button> mSubmitButton;
  ns::Ref<ui::Label> mStreamIntegrationLabel;
  ns::Ref<ui::Switch> mStreamIntegrationSwitch;
};
