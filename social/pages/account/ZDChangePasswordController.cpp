// The change-password page.
#include "social/pages/account/ZDChangePasswordController.h"

#include "platform/ui/interface/ClassRegistry.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/pages/account/ZDAccountChangeSteps.h"

// Submits the old password, the new one and its confirmation through the inherited form. The
// fields are emptied at each appearance. onBeforeFormSubmitted holds the three typed texts in
// mSubmitted, and onFormSubmitted takes them out, writes them back to the fields and pushes the
// message page.
ZDChangePasswordController::ZDChangePasswordController()
    : ZDFormControllerHelper(std::string("ChangePassword") + ZDUserInterfaceHooks::kAssetFileSuffix) {
  setTitle("Change Password");
}

ns::Ref<ZDChangePasswordController> ZDChangePasswordController::page() {
  return ns::Ref<ZDChangePasswordController>::adopt(new ZDChangePasswordController());
}

void ZDChangePasswordController::registerClass() {
  using Page = ZDChangePasswordController;
  ui::ClassRegistry::registerClass<Page>("ZDChangePasswordController", "ZDFormControllerHelper").outlets = {
      {"oldPasswordField", zd_layout::outlet(&Page::setOldPasswordField)},
      {"passwordField", zd_layout::outlet(&Page::setPasswordField)},
      {"passwordConfirmationField", zd_layout::outlet(&Page::setPasswordConfirmationField)}};
}

void ZDChangePasswordController::populateViewDataMap(ZDViewDataMap& map) {
  map.addFieldReference("old_password", kOldPasswordTag, ZDFieldRule::proof());
  map.addFieldReference("password", kPasswordTag, ZDFieldRule::password());
  // The confirmation is checked against the field with tag 2, the new password, and not against
  // tag 1, the old one. The rule names a tag, so it must follow any change to kPasswordTag.
  map.addFieldReference("password_confirmation", kConfirmationTag, ZDFieldRule::confirmationOf(kPasswordTag));
}

void ZDChangePasswordController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  writer.addAsciiParameter("id", "me");
}

void ZDChangePasswordController::viewWillAppear(bool animated) {
  ZDFormControllerHelper::viewWillAppear(animated);
  // Passwords typed during an earlier showing, or written back by onFormSubmitted, don't stay in
  // the fields.
  showTexts("", "", "");
}

void ZDChangePasswordController::onBeforeFormSubmitted() {
  // The values are matched to the members of Submitted by position. All three are strings, so a
  // changed order here or in the struct would still compile and swap the passwords. A submission
  // after a refusal overwrites the texts held until then.
  mSubmitted = Submitted{zd_account_change::fieldText(view(), kOldPasswordTag),
                         zd_account_change::fieldText(view(), kPasswordTag),
                         zd_account_change::fieldText(view(), kConfirmationTag)};
}

void ZDChangePasswordController::onFormSubmitted() {
  // With nothing held, this falls back to three empty strings. The copy lets mSubmitted be reset
  // at once, so holdsSubmittedTexts() is already false when the message page is pushed.
  const Submitted submitted = mSubmitted.value_or(Submitted{});
  mSubmitted.reset();
  showTexts(submitted.oldPassword, submitted.password, submitted.confirmation);
  // The form sends no blank password, so what the service took is a change.
  zd_account_change::pushMessage(*this, "Change Password", "Your password has been successfully changed!");
}

void ZDChangePasswordController::showTexts(const std::string& oldPassword, const std::string& password,
                                           const std::string& confirmation) {
  // Each outlet is tested by itself, so a layout lacking one field still gets the other two
  // filled.
  if (mOldPasswordField) mOldPasswordField->setText(oldPassword);
  if (mPasswordField) mPasswordField->setText(password);
  if (mPasswordConfirmationField) mPasswordConfirmationField->setText(confirmation);
}
