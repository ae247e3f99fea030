// The change-e-mail page.
#include "social/pages/account/ZDChangeEmailController.h"

#include "platform/ns/strings/Format.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/foundation/common/ZDLog.h"
#include "social/pages/account/ZDAccountChangeSteps.h"
#include "social/services/account/ZDHttpBasicCredential.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

// Shows the account's current address and submits a new one through the inherited form. Each
// appearance empties both views and starts a fetch that ends in emailReceived or emailFailed. A
// submission first copies the typed address into mEmailAttemptingToClaim; onFormSubmitted works
// from that copy, not from the field, and then drops it.
ZDChangeEmailController::ZDChangeEmailController()
    : ZDFormControllerHelper(std::string("ChangeEmail") + ZDUserInterfaceHooks::kAssetFileSuffix) {
  setTitle("Change E-mail");
}

ns::Ref<ZDChangeEmailController> ZDChangeEmailController::page() {
  return ns::Ref<ZDChangeEmailController>::adopt(new ZDChangeEmailController());
}

void ZDChangeEmailController::registerClass() {
  using Page = ZDChangeEmailController;
  // The keys are the outlet names used in the layout, so renaming one here means renaming it there
  // too.
  ui::ClassRegistry::registerClass<Page>("ZDChangeEmailController", "ZDFormControllerHelper").outlets = {
      {"newEmailField", zd_layout::outlet(&Page::setNewEmailField)},
      {"currentEmailLabel", zd_layout::outlet(&Page::setCurrentEmailLabel)}};
}

void ZDChangeEmailController::populateViewDataMap(ZDViewDataMap& map) {
  // The tag picks the field to read, and the rule must accept its text before the form goes out.
  map.addFieldReference("email", kEmailTag, ZDFieldRule::email());
}

void ZDChangeEmailController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  writer.addAsciiParameter("id", "me");
}

void ZDChangeEmailController::viewWillAppear(bool animated) {
  ZDFormControllerHelper::viewWillAppear(animated);
  // Emptied before the fetch starts, so an address from an earlier showing is not displayed while
  // the answer is pending, and an answer can't be wiped by a later clear.
  if (mCurrentEmailLabel) mCurrentEmailLabel->setText("");
  if (mNewEmailField) mNewEmailField->setText("");
  ZDUserService::getEmailForUser(std::string("me"), ZDDelegate(this, &ZDChangeEmailController::emailReceived),
                                 ZDDelegate(this, &ZDChangeEmailController::emailFailed));
}

void ZDChangeEmailController::emailReceived(const ns::Value& series, const ns::Value&) {
  const ns::Ref<ZDPaginatedSeries> page = series.objectAs<ZDPaginatedSeries>();
  const ns::Ref<ns::Object> first = page ? page->objectAtIndex(0) : nullptr;
  // A null page or null first entry passes through the cast as null, so the one check below covers
  // both of them as well as an object of another type.
  const auto* credential = dynamic_cast<const ZDHttpBasicCredential*>(first.get());
  if (credential == nullptr) {
    // A reply without the credential tells the player as little as a failed one.
    ZDLog("The e-mail address reply held no http_basic_credential");
    // emailFailed reads neither argument, so empty values are enough.
    emailFailed(ns::Value(), ns::Value());
    return;
  }
  if (mCurrentEmailLabel) mCurrentEmailLabel->setText(credential->email());
}

void ZDChangeEmailController::emailFailed(const ns::Value&, const ns::Value&) {
  if (mCurrentEmailLabel) mCurrentEmailLabel->setText(kFetchFailedText);
}

void ZDChangeEmailController::onBeforeFormSubmitted() {
  // Kept because the field can be edited, or emptied by viewWillAppear, before the service
  // answers.
  mEmailAttemptingToClaim = zd_account_change::fieldText(view(), kEmailTag);
}

void ZDChangeEmailController::onFormSubmitted() {
  const std::string email = mEmailAttemptingToClaim.value_or("");
  // Puts the submitted address back, whatever the field holds by now; the next viewWillAppear
  // empties it again.
  if (mNewEmailField) mNewEmailField->setText(email);
  ZuraDuzav::reloadInactiveTabBars();
  zd_account_change::pushMessage(*this, "Change Email",
                                 ns::format("Your email has been changed to\n%s.", email.c_str()));
  mEmailAttemptingToClaim.reset();
}
