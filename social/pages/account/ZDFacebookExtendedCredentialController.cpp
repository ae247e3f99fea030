// The Facebook extended-credential page.
#include "social/pages/account/ZDFacebookExtendedCredentialController.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/views/Animations.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"

// Leads from the page's button to a recorded permission. login() starts the inherited Facebook
// login, sessionDidLogin opens the permission dialog, and dialogDidSucceed submits the form. Once
// that is accepted, onFormSubmitted lets mHeld carry on with the next page or the held request,
// which the setters must have supplied before then.
ZDFacebookExtendedCredentialController::ZDFacebookExtendedCredentialController()
    : ZDFacebookAccountController(std::string("FacebookExtendedCredential") + ZDUserInterfaceHooks::kAssetFileSuffix) {
  // The player starts the login with the page's button.
  setSkipLoginOnAppear(true);
}

ZDFacebookExtendedCredentialController::~ZDFacebookExtendedCredentialController() {
  // The dialog is reference counted and may outlive the page; without this it could call a
  // destroyed delegate.
  if (mPermissionDialog) mPermissionDialog->setDelegate(nullptr);
}

ns::Ref<ZDFacebookExtendedCredentialController> ZDFacebookExtendedCredentialController::page() {
  return ns::Ref<ZDFacebookExtendedCredentialController>::adopt(new ZDFacebookExtendedCredentialController());
}

void ZDFacebookExtendedCredentialController::registerClass() {
  using Page = ZDFacebookExtendedCredentialController;
  // Taken by reference so that the outlets and actions land in the registered description and not
  // in a copy.
  ui::ClassDescription& page =
      ui::ClassRegistry::registerClass<Page>("ZDFacebookExtendedCredentialController", "ZDFacebookAccountController");
  page.outlets = {{"notificationImage", zd_layout::outlet(&Page::setNotificationImage)},
                  {"notificationText", zd_layout::outlet(&Page::setNotificationText)},
                  {"customLoadingView", zd_layout::outlet(&Page::setCustomLoadingView)}};
  page.actions = {{"login", zd_layout::action(&Page::login)}};
}

void ZDFacebookExtendedCredentialController::setRequestRequiringCredential(ns::Ref<ZDActionRequest> request) {
  mHeld.setRequest(std::move(request));
}

void ZDFacebookExtendedCredentialController::setSocialNotification(ns::Ref<ns::Object> notification) {
  mHeld.setNotification(std::move(notification));
  // The outlets may still be null if the layout is not loaded yet; showNotification skips null
  // views, and viewWillAppear runs it again.
  mHeld.showNotification(mNotificationImage.get(), mNotificationText.get());
}

void ZDFacebookExtendedCredentialController::setNextController(ns::Ref<ui::ViewController> next) {
  mHeld.setNextController(std::move(next));
}

void ZDFacebookExtendedCredentialController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  ZDFacebookAccountController::addHiddenParameters(writer);
  writer.addAsciiParameter("credential[has_extended_credentials]", "true");
}

void ZDFacebookExtendedCredentialController::onFormSubmitted() { mHeld.finish(); }

void ZDFacebookExtendedCredentialController::showLoadingScreen() {
  if (!mCustomLoadingView) return;
  // Unhidden before the fade, since a hidden view would not show its alpha changing.
  mCustomLoadingView->setHidden(false);
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations("showLoading");
  animations.setAnimationDuration(kLoadingFadeSeconds);
  // A fade that interrupts another continues from the visible value: at alpha 0.4 it runs from 0.4
  // to 1 without a jump.
  animations.setAnimationBeginsFromCurrentState(true);
  mCustomLoadingView->setAlpha(1);
  animations.commitAnimations();
}

void ZDFacebookExtendedCredentialController::hideLoadingScreen() {
  if (!mCustomLoadingView) return;
  mCustomLoadingView->setHidden(true);
  // Alpha ends at 0, the value from which the next showLoadingScreen fades in.
  ui::Animations::shared().animate("hideLoading", kLoadingFadeSeconds, [this] { mCustomLoadingView->setAlpha(0); });
}

void ZDFacebookExtendedCredentialController::displayError(const std::string& message) {
  closeLoginDialog();
  showConnectErrorAlert(message);
}

void ZDFacebookExtendedCredentialController::viewWillAppear(bool animated) {
  ZDFacebookAccountController::viewWillAppear(animated);
  mHeld.showNotification(mNotificationImage.get(), mNotificationText.get());
}

void ZDFacebookExtendedCredentialController::sessionDidLogin(FBSession& session, uint64_t uid) {
  ZDFacebookAccountController::sessionDidLogin(session, uid);
  // A dialog left from an earlier login is detached first, so its late answer can't submit the
  // form.
  if (mPermissionDialog) mPermissionDialog->setDelegate(nullptr);
  mPermissionDialog = ns::make<FBPermissionDialog>(&session);
  // Delegate and permission are set before show(), so the dialog opens with its request complete
  // and its answer has a receiver.
  mPermissionDialog->setDelegate(this);
  mPermissionDialog->setPermission(kPermission);
  mPermissionDialog->show();
}

void ZDFacebookExtendedCredentialController::dialogDidSucceed(FBDialog& dialog) {
  // The login dialog reports here too, but its success continues through sessionDidLogin.
  // Submitting now would send the form before the permission was granted.
  if (&dialog == loginDialog()) return;
  onSubmitForm(nullptr);
}

// Either dialog's cancel ends here; nothing is submitted and the held request stays for another
// try.
void ZDFacebookExtendedCredentialController::dialogDidCancel(FBDialog&) { closeLoginDialog(); }
