// ZDTwitterExtendedCredentialController: asks the player for the Twitter password again so that the
// service may post there (page "TwitterExtendedCredential", password field tag 1), opened by the
// facade when a reply says the account lacks that permission. Submitting posts the signed form
// "extended_credentials.xml" (credential[password], credential_type "twitter") under the page's
// loading view; success closes the dashboard and presents the next page or sends the held request
// again; a refusal shows the form's alert and lets the player retry. Main thread.
#pragma once

#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/Label.h"
#include "social/core/hooks/ZDExtendedCredentialPage.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/pages/account/ZDHeldCredentialRequest.h"

class ZDTwitterExtendedCredentialController final : public ZDFormControllerHelper, public ZDExtendedCredentialPage {
 public:
  static constexpr int kPasswordTag = 1;
  static constexpr int kBackgroundTopCap = 120;

  static ns::Ref<ZDTwitterExtendedCredentialController> page();

  void setRequestRequiringCredential(ns::Ref<ZDActionRequest> request) override;
  void setSocialNotification(ns::Ref<ns::Object> notification) override;
  void setNextController(ns::Ref<ui::ViewController> next) override;

  void setBackgroundWindow(ns::Ref<ui::ImageView> view) { mBackgroundWindow = std::move(view); }
  void setLoadingView(ns::Ref<ui::View> view) { mLoadingView = std::move(view); }
  void setNotificationImage(ns::Ref<ZDImageView> view) { mNotificationImage = std::move(view); }
  void setNotificationText(ns::Ref<ui::Label> label) { mNotificationText = std::move(label); }
  ui::ImageView* backgroundWindow() const { return mBackgroundWindow.get(); }
  ui::View* loadingView() const { return mLoadingView.get(); }
  ZDImageView* notificationImage() const { return mNotificationImage.get(); }
  ui::Label* notificationText() const { return mNotificationText.get(); }

  bool canReceiveCallbacksNow() override { return true; }
  std::string getFormSubmissionUrl() override { return "extended_credentials.xml"; }
  std::string singularResourceName() override { return "credential"; }
  void populateViewDataMap(ZDViewDataMap& map) override;
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  void onSubmitForm(ns::Object* sender) override;
  void registerActionsNow() override {}
  void onPresentingErrorDialog() override;
  void onFormSubmitted() override;

  void viewWillAppear(bool animated) override;

  static void registerClass();

 protected:
  void viewDidLoad() override;

 private:
  ZDTwitterExtendedCredentialController();
  ~ZDTwitterExtendedCredentialController() override = default;

  void setLoadingViewShown(bool shown);

  ZDHeldCredentialRequest mHeld;
  ns::Ref<ui::ImageView> mBackgroundWindow;
  ns::Ref<ui::View> mLoadingView;
  ns::Ref<ZDImageView> mNotificationImage;
  ns::Ref<ui::Label> mNotificationText;
};
