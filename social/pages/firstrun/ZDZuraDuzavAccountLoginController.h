// ZDZuraDuzavAccountLoginController: signing in with the service's own e-mail and password (page
// "ZuraDuzavAccountLogin", layout of the same name: e-mail tag 1, password tag 2, secure). Sends an
// unsigned POST "session.xml" with credential[email], credential[password], "udid" and
// credential_type "http_basic", then bootstraps and shows the standard signed-in page. Its buttons
// open the social-network chooser ("SelectAccountType") or make a new account ("NewAccount").
// While it shows, the intro flow on screen takes the full screen. Main thread.
#pragma once

#include "platform/ui/views/ScrollView.h"
#include "social/pages/firstrun/ZDAccountSetupBaseController.h"

class ZDZuraDuzavAccountLoginController : public ZDAccountSetupBaseController {
 public:
  ZDZuraDuzavAccountLoginController();

  void setIntroFlowSpacer(ns::Ref<ui::View> view) { mIntroFlowSpacer = std::move(view); }
  void setScrollView(ns::Ref<ui::ScrollView> view) { mScrollView = std::move(view); }
  void setContentView(ns::Ref<ui::View> view) { mContentView = std::move(view); }
  ui::View* introFlowSpacer() const { return mIntroFlowSpacer.get(); }
  // Hides the spacer the intro flow's frame needs (now, or when the view loads).
  void setHideIntroFlowSpacer(bool hide);

  // Button actions.
  void usedOtherAccountType();
  void createNewAccount();

  std::string getFormSubmissionUrl() override { return "session.xml"; }
  std::string singularResourceName() override { return "credential"; }
  void populateViewDataMap(ZDViewDataMap& map) override;
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  bool shouldUseOAuth() override { return false; }
  ns::Ref<ui::ViewController> controllerToPushOnCompletion() override { return getStandardLoggedInController(); }
  void cancelSetup() override;

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void _bootstrapSucceeded(const ns::Value&, const ns::Value&);
  void _bootstrapFailed(const ns::Value&, const ns::Value&);

  static void registerClass();

 protected:
  ~ZDZuraDuzavAccountLoginController() override = default;
  void viewDidLoad() override;

 private:
  ns::Ref<ui::View> mIntroFlowSpacer;
  ns::Ref<ui::ScrollView> mScrollView;
  ns::Ref<ui::View> mContentView;
  bool mHideIntroFlowSpacer = false;
};
