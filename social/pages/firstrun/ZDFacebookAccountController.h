// ZDFacebookAccountController: the Facebook session layer of the Facebook account pages. When the
// page appears it opens the Facebook login dialog (ZDFBDialog) on a fresh session made from the
// settings "facebook-application-key" and "facebook-callback-url"; the login gives the Facebook
// user id and session, which the page's form then sends as credential[fbuid] ("%lld") and
// credential[session_key] ("" without a session) with "udid" and credential_type "fbconnect".
// Signing in posts "session.xml" (no sign-in needed); adding posts a signed "users_credentials.xml".
// A refused form opens the login again; a failed or cancelled login leaves the page.
//
//   appeared --promptToLogin--> dialog open --sessionDidLogin--> logged in (status icon: success)
//   dialog open --cancel--> page popped;  --error--> "Facebook Connect Error" alert, page popped
//
// At most one dialog; it is closed whenever the page disappears. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ns/net/URL.h"
#include "platform/ui/alerts/AlertView.h"
#include "platform/ui/drawing/ImageView.h"
#include "social/dashboard/forms/ZDFBDialog.h"
#include "social/foundation/fbclient/FBDialog.h"
#include "social/foundation/fbclient/FBSession.h"
#include "social/pages/firstrun/ZDAccountSetupBaseController.h"

class ZDFacebookAccountController : public ZDAccountSetupBaseController,
                                    public FBSessionDelegate,
                                    public FBDialogDelegate,
                                    public ui::AlertViewDelegate {
 public:
  static constexpr const char* kLoggedOutIcon = "ZuraDuzavStatusIconNotificationFailure.png";
  static constexpr const char* kLoggedInIcon = "ZuraDuzavStatusIconNotificationSuccess.png";

  FBSession* fbSession() const { return mFbSession.get(); }
  void setFbSession(ns::Ref<FBSession> session) { mFbSession = std::move(session); }
  int64_t fbuid() const { return mFbuid; }
  ZDFBDialog* loginDialog() const { return mLoginDialog.get(); }
  bool skipLoginOnAppear() const { return mSkipLoginOnAppear; }
  void setSkipLoginOnAppear(bool skip) { mSkipLoginOnAppear = skip; }
  void setFbLoggedInStatusImageView(ns::Ref<ui::ImageView> view) { mStatusImageView = std::move(view); }
  ui::ImageView* fbLoggedInStatusImageView() const { return mStatusImageView.get(); }

  // Opens the login dialog on a new session, unless one is open.
  void promptToLogin();
  void closeLoginDialog();
  void logoutFromFacebook();
  // Drops the dialog, shows the message in the "Facebook Connect Error" alert and pops the page.
  virtual void displayError(const std::string& message);

  std::string getFormSubmissionUrl() override;
  std::string singularResourceName() override;
  std::string getLoadingScreenText() const override;
  bool shouldUseOAuth() override { return addingAdditionalCredential(); }
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  void onFormSubmitted() override;
  void onPresentingErrorDialog() override { promptToLogin(); }
  ns::Ref<ui::ViewController> controllerToPushOnCompletion() override;

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Session and dialog callbacks.
  void sessionDidLogin(FBSession& session, uint64_t uid) override;
  void dialogDidCancel(FBDialog& dialog) override;
  void dialogDidFailWithError(FBDialog& dialog, const ns::Error& error) override;
  bool dialogShouldOpenURLInExternalBrowser(FBDialog& dialog, const ns::URL& url) override;
  void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override;

  static void registerClass();

 protected:
  explicit ZDFacebookAccountController(std::string layoutName) : ZDAccountSetupBaseController(std::move(layoutName)) {}
  ~ZDFacebookAccountController() override;
  void viewDidLoad() override;
  // The "Facebook Connect Error" alert with the message and the button "Ok".
  static void showConnectErrorAlert(const std::string& message);

 private:
  void showStatusIcon(const char* name);

  ns::Ref<FBSession> mFbSession;
  int64_t mFbuid = 0;
  ns::Ref<ui::ImageView> mStatusImageView;
  std::optional<ns::URL> mUrlToLaunch;
  ns::Ref<ZDFBDialog> mLoginDialog;
  ns::Ref<ui::AlertView> mOpenLinkAlert;
  bool mSkipLoginOnAppear = false;
};
