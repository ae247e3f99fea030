// The Facebook session layer of the Facebook account pages.
#include "social/pages/firstrun/ZDFacebookAccountController.h"

#include <cinttypes>
#include <cstdio>

#include "platform/plat/system/ExternalBrowser.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/views/NavigationController.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/foundation/common/ZDSettings.h"

namespace {

// Runs the Facebook login for the account pages and turns its result into form fields. When the
// page appears, promptToLogin drops the former session, starts a new one and opens the dialog;
// sessionDidLogin then keeps the user id and session that addHiddenParameters writes into the
// form. A cancelled or failed dialog is closed and the page popped. The session and the dialog
// call this page as their delegate, so it is detached from them before they are let go.
// addingAdditionalCredential decides the form's address, its resource name, the loading text and
// the page that follows.
std::string settingText(const char* key) {
  ZDSettings* settings = ZDSettings::Instance();
  return settings != nullptr ? settings->getSetting(key).stringValue() : std::string();
}

}  // namespace

ZDFacebookAccountController::~ZDFacebookAccountController() {
  // Neither the session nor the dialog holds this page: they must not call it once it is gone.
  if (mLoginDialog) {
    if (mLoginDialog->session()) mLoginDialog->session()->removeDelegate(this);
    mLoginDialog->setDelegate(nullptr);
  }
  // While the dialog is open this is normally the session already detached above, so
  // removeDelegate has to bear a second call.
  if (mFbSession) mFbSession->removeDelegate(this);
  if (mOpenLinkAlert) mOpenLinkAlert->setDelegate(nullptr);
}

void ZDFacebookAccountController::registerClass() {
  ui::ClassRegistry::registerClass<ZDFacebookAccountController>("ZDFacebookAccountController",
                                                                "ZDAccountSetupBaseController")
      .outlets = {{"fbLoggedInStatusImageView",
                   zd_layout::outlet(&ZDFacebookAccountController::setFbLoggedInStatusImageView)}};
}

// Must agree with singularResourceName, which makes the same choice: "users_credentials.xml" goes
// with "users_credential", "session.xml" with "credential".
std::string ZDFacebookAccountController::getFormSubmissionUrl() {
  return addingAdditionalCredential() ? "users_credentials.xml" : "session.xml";
}

std::string ZDFacebookAccountController::singularResourceName() {
  return addingAdditionalCredential() ? "users_credential" : "credential";
}

std::string ZDFacebookAccountController::getLoadingScreenText() const {
  return addingAdditionalCredential() ? "Connecting To Facebook" : "Logging In To ZuraDuzav";
}

void ZDFacebookAccountController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  ZDAccountSetupBaseController::addHiddenParameters(writer);
  writer.addAsciiParameter("credential_type", "fbconnect");
  // The longest 64-bit value, -9223372036854775808, takes 20 characters and the closing null, so
  // 24 is enough.
  char fbuid[24];
  std::snprintf(fbuid, sizeof fbuid, "%" PRId64, mFbuid);
  writer.addAsciiParameter("credential[fbuid]", std::string(fbuid));
  std::optional<std::string> sessionKey;
  if (mFbSession) sessionKey = mFbSession->sessionKey();
  // Without a session, or with one that has no key, the field is still sent, only empty.
  writer.addAsciiParameter("credential[session_key]", sessionKey.value_or(""));
}

void ZDFacebookAccountController::onFormSubmitted() {
  // Set before the base class carries on, so whatever it does next already sees the credential.
  ZuraDuzav::setLoggedInUserHasFbconnectCredential(true);
  ZDAccountSetupBaseController::onFormSubmitted();
}

ns::Ref<ui::ViewController> ZDFacebookAccountController::controllerToPushOnCompletion() {
  if (!addingAdditionalCredential()) return getStandardLoggedInController();
  return messagePage("Connected to Facebook",
                     "Your ZuraDuzav account is now connected to Facebook. Any of your Facebook friends with "
                     "ZuraDuzav will be added to your My Friends list.",
                     "Finding Friends");
}

void ZDFacebookAccountController::viewDidLoad() {
  ZDAccountSetupBaseController::viewDidLoad();
  navigationItem().setHidesBackButton(true);
}

void ZDFacebookAccountController::viewWillAppear(bool animated) {
  ZDAccountSetupBaseController::viewWillAppear(animated);
  // Every appearance starts as logged out, in step with promptToLogin, which drops the former
  // session; sessionDidLogin changes the icon.
  showStatusIcon(kLoggedOutIcon);
  setIntroFlowFullscreen(true);
}

void ZDFacebookAccountController::viewDidAppear(bool animated) {
  ZDAccountSetupBaseController::viewDidAppear(animated);
  // Left until the page has appeared because on a large screen the dialog is shown inside this
  // page's view.
  if (!mSkipLoginOnAppear) promptToLogin();
}

void ZDFacebookAccountController::viewWillDisappear(bool animated) {
  closeLoginDialog();
  setIntroFlowFullscreen(false);
  ZDAccountSetupBaseController::viewWillDisappear(animated);
}

void ZDFacebookAccountController::showStatusIcon(const char* name) {
  if (mStatusImageView) mStatusImageView->setImage(ZDImageLoader::loadImage(name));
}

void ZDFacebookAccountController::promptToLogin() {
  // A dialog still held means a login is already being asked for; a second prompt would replace
  // its session underneath it.
  if (mLoginDialog) return;
  logoutFromFacebook();
  // The path is joined on directly, so the setting has to end with a slash.
  const std::string proxy = settingText("facebook-callback-url") + "fbconnect/get_session";
  ns::Ref<FBSession> session =
      FBSession::sessionForApplicationWithProxy(settingText("facebook-application-key"), proxy, this);
  // The dialog is given a bare pointer, and this hold keeps the session alive whatever the dialog
  // does with it.
  mFbSession = session;
  mLoginDialog = ns::make<ZDFBDialog>(session.get());
  mLoginDialog->setDelegate(this);
  if (ZuraDuzav::isLargeScreen()) {
    mLoginDialog->showInView(&view());
  } else {
    mLoginDialog->show();
  }
}

void ZDFacebookAccountController::closeLoginDialog() {
  if (!mLoginDialog) return;
  // Emptying the field first makes a nested call return at the test above, while the local hold
  // keeps the dialog alive until it has been dismissed.
  const ns::Ref<ZDFBDialog> dialog = std::move(mLoginDialog);
  if (dialog->session()) dialog->session()->removeDelegate(this);
  // Detached before the dismissal, so that dismissing without success does not come back as a
  // cancel and pop the page.
  dialog->setDelegate(nullptr);
  dialog->dismissWithSuccess(false, true);
}

void ZDFacebookAccountController::logoutFromFacebook() {
  if (mFbSession) {
    // Detached first, so the page hears nothing of a logout it asked for itself.
    mFbSession->removeDelegate(this);
    mFbSession->logout();
  }
  // Zero stands for no login; the id is set again only in sessionDidLogin.
  mFbuid = 0;
  mFbSession = nullptr;
}

void ZDFacebookAccountController::sessionDidLogin(FBSession& session, uint64_t uid) {
  closeLoginDialog();
  mFbuid = static_cast<int64_t>(uid);
  mFbSession = ns::Ref<FBSession>(&session);
  showStatusIcon(kLoggedInIcon);
}

void ZDFacebookAccountController::dialogDidCancel(FBDialog&) {
  closeLoginDialog();
  // The pop leads to viewWillDisappear, which calls closeLoginDialog again and finds nothing left
  // to close.
  if (ui::NavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void ZDFacebookAccountController::dialogDidFailWithError(FBDialog&, const ns::Error& error) {
  displayError(error.localizedDescription);
}

void ZDFacebookAccountController::displayError(const std::string& message) {
  closeLoginDialog();
  showConnectErrorAlert(message);
  if (ui::NavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void ZDFacebookAccountController::showConnectErrorAlert(const std::string& message) {
  // It has no delegate, so it can stay up after the page beneath it has been popped, and its
  // button never reaches alertViewClickedButtonAtIndex.
  auto alert = ns::make<ui::AlertView>("Facebook Connect Error", message, nullptr, std::optional<std::string>("Ok"),
                                       std::vector<std::string>{});
  alert->show();
}

bool ZDFacebookAccountController::dialogShouldOpenURLInExternalBrowser(FBDialog&, const ns::URL& url) {
  // Kept because the answer comes later, after this call has returned.
  mUrlToLaunch = url;
  // An earlier question may still be open; left attached, its answer would open the new address
  // instead of the one it names.
  if (mOpenLinkAlert) mOpenLinkAlert->setDelegate(nullptr);
  mOpenLinkAlert = ns::make<ui::AlertView>(
      "Open Link In Safari", "Exit " + ZuraDuzav::applicationDisplayName() + " and open " + url.host() + " in Safari?",
      this, std::optional<std::string>("Cancel"), std::vector<std::string>{"Open Link"});
  mOpenLinkAlert->show();
  // The dialog is told no in every case; the browser is opened from the alert's answer instead.
  return false;
}

void ZDFacebookAccountController::alertViewClickedButtonAtIndex(ui::AlertView&, int buttonIndex) {
  // Button 0 is "Cancel" and 1 is "Open Link", the first of the other titles.
  if (buttonIndex == 1 && mUrlToLaunch) plat::ExternalBrowser::open(mUrlToLaunch->absoluteString());
}
