// The Twitter sign-in and connect page.
#include "social/pages/firstrun/ZDTwitterAccountLoginController.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"

namespace {

// The disclosure's bottom overlaps the submit button by this much in portrait.
constexpr double kSubmitButtonOverlap = 5;

// Changes only the vertical position and ignores a null view, so callers can pass an outlet the
// layout did not connect.
void moveToY(ui::View* view, double y) {
  if (view == nullptr) return;
  ui::Rect frame = view->frame();
  frame.origin.y = y;
  view->setFrame(frame);
}

}  // namespace

ZDTwitterAccountLoginController::ZDTwitterAccountLoginController()
    : ZDAccountSetupBaseController(std::string("TwitterAccountLogin") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

void ZDTwitterAccountLoginController::registerClass() {
  using Page = ZDTwitterAccountLoginController;
  ui::ClassDescription& page =
      ui::ClassRegistry::registerClass<Page>("ZDTwitterAccountLoginController", "ZDAccountSetupBaseController");
  page.outlets = {{"integrationInfoLabel", zd_layout::outlet(&Page::setIntegrationInfoLabel)},
                  {"contentView", zd_layout::outlet(&Page::setContentView)},
                  {"submitButton", zd_layout::outlet(&Page::setSubmitButton)},
                  {"streamIntegrationLabel", zd_layout::outlet(&Page::setStreamIntegrationLabel)},
                  {"streamIntegrationSwitch", zd_layout::outlet(&Page::setStreamIntegrationSwitch)}};
}

// The name here is what a settings row asks for. The function holds a bare pointer to this page,
// so it may run only while the page lives.
std::map<std::string, ZDPageSelectors::Method> ZDTwitterAccountLoginController::allowedSelectors() {
  return {{"setupForConnectTwitter", [this] { setupForConnectTwitter(); }}};
}

// The flag that picks the address also drives shouldUseOAuth, the hidden parameters and the
// closing page, so setupForConnectTwitter has to run before the page appears and the form is sent.
std::string ZDTwitterAccountLoginController::getFormSubmissionUrl() {
  return addingAdditionalCredential() ? "users_credentials.xml" : "session.xml";
}

std::string ZDTwitterAccountLoginController::getLoadingScreenText() const {
  return addingAdditionalCredential() ? "Connecting To Twitter" : "Logging In To ZuraDuzav";
}

void ZDTwitterAccountLoginController::populateViewDataMap(ZDViewDataMap& map) {
  map.addFieldReference("username", 1, ZDFieldRule::proof());
  map.addFieldReference("password", 2, ZDFieldRule::proof());
}

void ZDTwitterAccountLoginController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  ZDAccountSetupBaseController::addHiddenParameters(writer);
  writer.addAsciiParameter("credential_type", "twitter");
  if (addingAdditionalCredential()) {
    // A layout without the switch counts as off; the parameter is still written when adding.
    bool streamIntegration = mStreamIntegrationSwitch && mStreamIntegrationSwitch->isOn();
    writer.io("enable_stream_integration", streamIntegration);
  }
}

void ZDTwitterAccountLoginController::onFormSubmitted() {
  // Set before the base class carries on, so whatever it does next already sees the credential as
  // present.
  ZuraDuzav::setLoggedInUserHasTwitterCredential(true);
  ZDAccountSetupBaseController::onFormSubmitted();
}

// Signing in ends on the standard signed-in page; adding a credential ends on a message page
// instead, since the player was already signed in.
ns::Ref<ui::ViewController> ZDTwitterAccountLoginController::controllerToPushOnCompletion() {
  if (!addingAdditionalCredential()) return getStandardLoggedInController();
  return messagePage("Connected to Twitter",
                     "Your ZuraDuzav and Twitter accounts are now connected! Everyone you're following who has an "
                     "ZuraDuzav account will be added to your My Friends list.",
                     "Finding Friends");
}

void ZDTwitterAccountLoginController::viewWillAppear(bool animated) {
  ZDAccountSetupBaseController::viewWillAppear(animated);
  if (addingAdditionalCredential()) {
    if (mIntegrationInfoLabel)
      mIntegrationInfoLabel->setText("Connect Twitter to find friends with ZuraDuzav and import your profile picture.");
  } else {
    // Stream integration is offered only when adding, so signing in hides the switch and its label
    // and closes the gap they leave.
    if (mStreamIntegrationSwitch) mStreamIntegrationSwitch->setHidden(true);
    // The label is hidden but never moved, so its position gives the same result each time the
    // page reappears.
    const double labelY = mStreamIntegrationLabel ? mStreamIntegrationLabel->frame().origin.y : 0;
    if (mStreamIntegrationLabel) mStreamIntegrationLabel->setHidden(true);
    // In landscape the submit button alone takes the label's row. In portrait the disclosure takes
    // it and the button follows: with the label at 200 and a disclosure 60 high, the button goes
    // to 200 + 60 - 5 = 255. In portrait without a disclosure, nothing moves.
    if (ZuraDuzav::isInLandscapeMode()) {
      moveToY(mSubmitButton.get(), labelY);
    } else if (ui::View* disclosure = privacyDisclosure()) {
      moveToY(disclosure, labelY);
      moveToY(mSubmitButton.get(), labelY + disclosure->frame().size.height - kSubmitButtonOverlap);
    }
    if (mIntegrationInfoLabel)
      mIntegrationInfoLabel->setText("Enter the Twitter credentials you used to secure your ZuraDuzav account.");
  }
  setIntroFlowFullscreen(true);
}

void ZDTwitterAccountLoginController::viewWillDisappear(bool animated) {
  // Leaves full screen before the base class handles the disappearance, the reverse of the order
  // in viewWillAppear.
  setIntroFlowFullscreen(false);
  ZDAccountSetupBaseController::viewWillDisappear(animated);
}
