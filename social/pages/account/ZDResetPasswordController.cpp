// The password reset page.
#include "social/pages/account/ZDResetPasswordController.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/pages/account/ZDAccountChangeSteps.h"

// Requests a password reset with a form that has no fields of its own. The hidden "id" tells the
// service which account is meant, the button's title is set whenever the page appears, and an
// accepted request pushes a message page. No stored state changes here.
ZDResetPasswordController::ZDResetPasswordController()
    : ZDFormControllerHelper(std::string("ResetPassword") + ZDUserInterfaceHooks::kAssetFileSuffix) {
  setTitle("Reset Password");
}

ns::Ref<ZDResetPasswordController> ZDResetPasswordController::page() {
  return ns::Ref<ZDResetPasswordController>::adopt(new ZDResetPasswordController());
}

void ZDResetPasswordController::registerClass() {
  // The outlet name must match the layout's connection; without it the button stays null and keeps
  // the title from the layout.
  ui::ClassRegistry::registerClass<ZDResetPasswordController>("ZDResetPasswordController",
                                                              "ZDFormControllerHelper")
      .outlets = {{"resetButton", zd_layout::outlet(&ZDResetPasswordController::setResetButton)}};
}

void ZDResetPasswordController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  // The last signed-in id is used, so the player is not asked for an e-mail address.
  writer.addAsciiParameter("id", ZuraDuzav::lastLoggedInUserId());
}

void ZDResetPasswordController::viewWillAppear(bool animated) {
  ZDFormControllerHelper::viewWillAppear(animated);
  if (!mResetButton) return;
  // The title is set for each of these states, so that one the layout gave to a single state does
  // not show through when the button is pressed or disabled.
  for (ui::ControlState state : {ui::ControlState::Normal, ui::ControlState::Highlighted,
                                 ui::ControlState::Selected, ui::ControlState::Disabled}) {
    mResetButton->setTitle(std::string(kResetTitle), state);
  }
}

void ZDResetPasswordController::onFormSubmitted() {
  // Pushed from this page, after the service has accepted the request.
  zd_account_change::pushMessage(
      *this, "Password Reset",
      "We generated a new password and sent an email to the address we have on file. "
      "It should be there in a few minutes.");
}
