// ZDFacebookExtendedCredentialController: asks the player to let the service post to Facebook (page
// "FacebookExtendedCredential"), opened by the facade when a reply says the account lacks that
// permission. The player presses the button bound to "login"; after the Facebook login the
// permission dialog asks for "publish_stream", and its success posts the signed form
// "extended_credentials.xml" (credential[has_extended_credentials] "true"). Then the held request
// goes out again or the next page is presented. A cancelled or failed dialog leaves the page open.
//
//   shown --login--> login dialog --session login--> permission dialog --success--> submitting
//   submitting --accepted--> dashboard dismissed, next page | request sent again
//   submitting --refused--> form alert, login dialog again
//
// Main thread.
#pragma once

#include "platform/ui/text/Label.h"
#include "social/core/hooks/ZDExtendedCredentialPage.h"
#include "social/dashboard/images/ZDImageView.h"
#include "social/foundation/fbclient/FBPermissionDialog.h"
#include "social/pages/account/ZDHeldCredentialRequest.h"
#include "social/pages/firstrun/ZDFacebookAccountController.h"

class ZDFacebookExtendedCredentialController final : public ZDFacebookAccountController,
                                                     public ZDExtendedCredentialPage {
 public:
  static constexpr const char* kPermission = "publish_stream";
  static constexpr double kLoadingFadeSeconds = 0.25;

  static ns::Ref<ZDFacebookExtendedCredentialController> page();

  void setRequestRequiringCredential(ns::Ref<ZDActionRequest> request) override;
  void setSocialNotification(ns::Ref<ns::Object> notification) override;
  void setNextController(ns::Ref<ui::ViewController> next) override;

  void setNotificationImage(ns::Ref<ZDImageView> view) { mNotificationImage = std::move(view); }
  void setNotificationText(ns::Ref<ui::Label> label) { mNotificationText = std::move(label); }
  void setCustomLoadingView(ns::Ref<ui::View> view) { mCustomLoadingView = std::move(view); }
  ZDImageView* notificationImage() const { return mNotificationImage.get(); }
  ui::Label* notificationText() const { return mNotificationText.get(); }
  ui::View* customLoadingView() const { return mCustomLoadingView.get(); }
  // The permission dialog once the login has succeeded, else null.
  FBPermissionDialog* permissionDialog() const { return mPermissionDialog.get(); }

  // The button's action.
  void login() { promptToLogin(); }

  bool canReceiveCallbacksNow() override { return true; }
  std::string getFormSubmissionUrl() override { return "extended_credentials.xml"; }
  std::string singularResourceName() override { return "credential"; }
  // Granting the account a permission is only for a signed-in player: always signed.
  bool shouldUseOAuth() override { return true; }
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  void onFormSubmitted() override;
  void showLoadingScreen() override;
  void hideLoadingScreen() override;
  // The alert only; the page stays.
  void displayError(const std::string& message) override;

  void viewWillAppear(bool animated) override;
  void sessionDidLogin(FBSession& session, uint64_t uid) override;
  void dialogDidSucceed(FBDialog& dialog) override;
  void dialogDidCancel(FBDialog& dialog) override;

  static void registerClass();

 private:
  ZDFacebookExtendedCredentialController();
  ~ZDFacebookExtendedCredentialController() override;

  ZDHeldCredentialRequest mHeld;
  ns::Ref<ZDImageView> mNotificationImage;
  ns::Ref<ui::Label> mNotificationText;
  ns::Ref<ui::View> mCustomLoadingView;
  ns::Ref<FBPermissionDialog> mPermissionDialog;
};
