// The Twitter extended-credential page.
#include "social/pages/account/ZDTwitterExtendedCredentialController.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"

// Runs the form that asks for the Twitter password and then lets the held request or next page
// continue. The facade-side setters hand the request, notification and next page to mHeld, which
// finishes the work once the form is accepted. The loading view goes up on submission and comes
// down on either outcome, an error dialog or success. Outlets are filled through the registered
// class and may be absent, so code that uses them here allows for null.
ZDTwitterExtendedCredentialController::ZDTwitterExtendedCredentialController()
    : ZDFormControllerHelper(std::string("TwitterExtendedCredential") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

ns::Ref<ZDTwitterExtendedCredentialController> ZDTwitterExtendedCredentialController::page() {
  return ns::Ref<ZDTwitterExtendedCredentialController>::adopt(new ZDTwitterExtendedCredentialController());
}

void ZDTwitterExtendedCredentialController::registerClass() {
  using Page = ZDTwitterExtendedCredentialController;
  // The outlet names are matched as strings with those in the page's layout, so renaming one means
  // changing both places.
  ui::ClassRegistry::registerClass<Page>("ZDTwitterExtendedCredentialController", "ZDFormControllerHelper").outlets = {
      {"backgroundWindow", zd_layout::outlet(&Page::setBackgroundWindow)},
      {"loadingView", zd_layout::outlet(&Page::setLoadingView)},
      {"notificationImage", zd_layout::outlet(&Page::setNotificationImage)},
      {"notificationText", zd_layout::outlet(&Page::setNotificationText)}};
}

void ZDTwitterExtendedCredentialController::setRequestRequiringCredential(ns::Ref<ZDActionRequest> request) {
  mHeld.setRequest(std::move(request));
}

void ZDTwitterExtendedCredentialController::setSocialNotification(ns::Ref<ns::Object> notification) {
  mHeld.setNotification(std::move(notification));
  // The notification may be set while the page is already showing, so it is drawn at once;
  // viewWillAppear draws it again for the case where the outlets were not connected yet.
  mHeld.showNotification(mNotificationImage.get(), mNotificationText.get());
}

void ZDTwitterExtendedCredentialController::setNextController(ns::Ref<ui::ViewController> next) {
  mHeld.setNextController(std::move(next));
}

void ZDTwitterExtendedCredentialController::populateViewDataMap(ZDViewDataMap& map) {
  map.addFieldReference("password", kPasswordTag, ZDFieldRule::proof());
}

void ZDTwitterExtendedCredentialController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  writer.addAsciiParameter("credential_type", "twitter");
}

void ZDTwitterExtendedCredentialController::onSubmitForm(ns::Object* sender) {
  // Shown before the base class submits: a submission that fails at once hides the view through
  // onPresentingErrorDialog, and showing it afterwards would leave it up.
  setLoadingViewShown(true);
  ZDFormControllerHelper::onSubmitForm(sender);
}

void ZDTwitterExtendedCredentialController::onPresentingErrorDialog() { setLoadingViewShown(false); }

void ZDTwitterExtendedCredentialController::onFormSubmitted() {
  setLoadingViewShown(false);
  mHeld.finish();
}

void ZDTwitterExtendedCredentialController::viewDidLoad() {
  ZDFormControllerHelper::viewDidLoad();
  if (!mBackgroundWindow) return;
  mBackgroundWindow->setContentMode(ui::ContentMode::ScaleToFill);
  // The top cap of 120 keeps the upper part of the image at its own height when the background is
  // stretched to fill the view.
  if (ns::Ref<ui::Image> image = mBackgroundWindow->image())
    mBackgroundWindow->setImage(image->stretchableImage(0, kBackgroundTopCap));
}

void ZDTwitterExtendedCredentialController::viewWillAppear(bool animated) {
  ZDFormControllerHelper::viewWillAppear(animated);
  mHeld.showNotification(mNotificationImage.get(), mNotificationText.get());
}

void ZDTwitterExtendedCredentialController::setLoadingViewShown(bool shown) {
  if (mLoadingView) mLoadingView->setHidden(!shown);
}
