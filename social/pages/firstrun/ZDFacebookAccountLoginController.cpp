// The Facebook sign-in and connect page.
#include "social/pages/firstrun/ZDFacebookAccountLoginController.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"

// Builds the Facebook sign-in and connect page on the shared Facebook controller, with
// addingAdditionalCredential() choosing between its two forms. Connecting leaves the stream switch
// as the layout has it and sends its state with the form. Signing in hides the connect-only views
// before the page appears and sends just the hidden parameters of the base class.
ZDFacebookAccountLoginController::ZDFacebookAccountLoginController()
    : ZDFacebookAccountController(std::string("FacebookAccountLogin") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

void ZDFacebookAccountLoginController::registerClass() {
  using Page = ZDFacebookAccountLoginController;
  ui::ClassRegistry::registerClass<Page>("ZDFacebookAccountLoginController", "ZDFacebookAccountController").outlets = {
      {"findFriendsLabel", zd_layout::outlet(&Page::setFindFriendsLabel)},
      {"streamIntegrationLabel", zd_layout::outlet(&Page::setStreamIntegrationLabel)},
      {"streamIntegrationSwitch", zd_layout::outlet(&Page::setStreamIntegrationSwitch)}};
}

void ZDFacebookAccountLoginController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  ZDFacebookAccountController::addHiddenParameters(writer);
  if (!addingAdditionalCredential()) return;
  // A layout without the switch counts as off, so the parameter is still written when connecting.
  bool streamIntegration = mStreamIntegrationSwitch && mStreamIntegrationSwitch->isOn();
  writer.io("enable_stream_integration", streamIntegration);
}

void ZDFacebookAccountLoginController::viewWillAppear(bool animated) {
  ZDFacebookAccountController::viewWillAppear(animated);
  if (addingAdditionalCredential()) return;
  if (mStreamIntegrationSwitch) mStreamIntegrationSwitch->setHidden(true);
  if (mStreamIntegrationLabel) mStreamIntegrationLabel->setHidden(true);
  if (mFindFriendsLabel) {
    if (ui::View* disclosure = privacyDisclosure()) {
      // The disclosure moves up or down to the label that is about to be hidden, so no gap stays
      // in its place; its x and its size are kept.
      ui::Rect frame = disclosure->frame();
      frame.origin.y = mFindFriendsLabel->frame().origin.y;
      disclosure->setFrame(frame);
    }
    mFindFriendsLabel->setHidden(true);
  }
}
