// Removing the account from this device.
#include "social/pages/account/ZDRemoveDeviceFromAccountController.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/device/ZDDeviceIdentifier.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"

namespace {

// The "Go Back" button: the sheet's cancel button, after "Continue".
constexpr int kGoBackButton = 1;

}  // namespace

// Takes the account off this device. Each appearance picks the warning by whether the player has
// an e-mail and password, and without them also raises the sheet. The sheet itself never submits:
// the layout's button does that, and a successful reply logs the player out and closes the
// dashboard.
ZDRemoveDeviceFromAccountController::ZDRemoveDeviceFromAccountController()
    : ZDRemovalFormController(std::string("RemoveDeviceFromAccount") +
                              ZDUserInterfaceHooks::kAssetFileSuffix) {}

ns::Ref<ZDRemoveDeviceFromAccountController> ZDRemoveDeviceFromAccountController::page() {
  return ns::Ref<ZDRemoveDeviceFromAccountController>::adopt(new ZDRemoveDeviceFromAccountController());
}

void ZDRemoveDeviceFromAccountController::registerClass() {
  using Page = ZDRemoveDeviceFromAccountController;
  // Only outlets are listed; the layout's button calls "onSubmitForm:", which this class does not
  // define itself.
  ui::ClassRegistry::registerClass<Page>("ZDRemoveDeviceFromAccountController", "ZDFormControllerHelper")
      .outlets = {{"warningText", zd_layout::outlet(&Page::setWarningText)},
                  {"titleLabel", zd_layout::outlet(&Page::setTitleLabel)}};
}

void ZDRemoveDeviceFromAccountController::viewWillAppear(bool animated) {
  ZDRemovalFormController::viewWillAppear(animated);
  // Keeps the back button visible, so the page can be left without removing anything.
  navigationItem().setHidesBackButton(false);
  if (ZuraDuzav::loggedInUserHasHttpBasicCredential()) {
    if (warningText())
      warningText()->setText(
          "You are about to remove your account from this device and log out. You will be able to log in to "
          "this "
          "account at any time with the email address and password you used to secure this account.");
  } else {
    // The text stays on the page after the sheet closes, so a player who chose "Continue" still
    // sees the warning beside the button.
    if (warningText())
      warningText()->setText(
          "You are about to remove your account from this device and log out. You will not be able to "
          "recover your "
          "account unless you first secure it in the Settings tab!");
    // Tied to appearing, not to the button, so it comes up again whenever the page reappears while
    // the account is unsecured.
    showWarningSheet(
        "Warning! Your account will be lost and you will not be able to recover it. Tap 'Go Back' to return "
        "to the "
        "Settings tab and choose 'Secure Account'.");
  }
  // In portrait this replaces the layout's "Remove This Device" with "Remove Account"; in
  // landscape the layout's own title stands.
  if (!ZuraDuzav::isInLandscapeMode() && mTitleLabel) mTitleLabel->setText(kTitle);
}

void ZDRemoveDeviceFromAccountController::actionSheetDidDismissWithButtonIndex(ui::ActionSheet& sheet,
                                                                               int buttonIndex) {
  // Index 0 is "Continue", which just closes the sheet and leaves the player on the page to press
  // the button. The index depends on the order of buttons in showWarningSheet, so adding one there
  // could shift it.
  if (buttonIndex == kGoBackButton) goBack();
  sheet.setDelegate(nullptr);
}

void ZDRemoveDeviceFromAccountController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  // Account and device are both named, since the request is to part this one pair.
  writer.addAsciiParameter("user_id", ZuraDuzav::lastLoggedInUserId());
  writer.addAsciiParameter("udid", ZDDeviceIdentifier::uniqueIdentifier());
}

void ZDRemoveDeviceFromAccountController::onFormSubmitted() {
  // Logs out first, so the player is already signed out when the dashboard closes.
  ZuraDuzav::logoutUser();
  ZuraDuzav::dismissDashboard();
}
