// The change-name page.
#include "social/pages/account/ZDChangeNameController.h"

#include "platform/ns/strings/Format.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/dashboard/core/ZDLayoutValues.h"
#include "social/dashboard/core/ZDViewHelper.h"
#include "social/pages/account/ZDAccountChangeSteps.h"

// Shows the stored name and submits a new one through the inherited form. The current name comes
// from the facade at each appearance, with no fetch. The typed name is held in
// mNameAttemptingToClaim from just before submission until onFormSubmitted stores it, shows it and
// builds the message from it.
ZDChangeNameController::ZDChangeNameController()
    : ZDFormControllerHelper(std::string("ChangeName") + ZDUserInterfaceHooks::kAssetFileSuffix) {
  setTitle("Change Name");
}

ns::Ref<ZDChangeNameController> ZDChangeNameController::page() {
  return ns::Ref<ZDChangeNameController>::adopt(new ZDChangeNameController());
}

void ZDChangeNameController::registerClass() {
  ui::ClassRegistry::registerClass<ZDChangeNameController>("ZDChangeNameController", "ZDFormControllerHelper")
      .outlets = {{"currentNameLabel", zd_layout::outlet(&ZDChangeNameController::setCurrentNameLabel)}};
}

void ZDChangeNameController::populateViewDataMap(ZDViewDataMap& map) {
  map.addFieldReference("name", kNameTag, ZDFieldRule::name());
}

void ZDChangeNameController::addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) {
  writer.addAsciiParameter("id", "me");
}

void ZDChangeNameController::viewWillAppear(bool animated) {
  ZDFormControllerHelper::viewWillAppear(animated);
  if (mCurrentNameLabel) mCurrentNameLabel->setText(ZuraDuzav::lastLoggedInUserName());
  // The note concerns accounts held by this device alone, so any other credential hides it. In the
  // other case the note is left as it stands.
  if (ZuraDuzav::loggedInUserHasNonDeviceCredential()) {
    if (ui::View* note = ZDViewHelper::findViewByTag(&view(), kDeviceOnlyNoteTag)) note->setHidden(true);
  }
}

void ZDChangeNameController::onBeforeFormSubmitted() {
  // The name is captured here because the acceptance callback receives no text; it must confirm
  // what was submitted, not what the field holds later.
  mNameAttemptingToClaim = zd_account_change::fieldText(view(), kNameTag);
}

void ZDChangeNameController::onFormSubmitted() {
  const std::string name = mNameAttemptingToClaim.value_or("");
  // Stored before the tabs are rebuilt, so a tab that reads the stored name while rebuilding gets
  // the new one.
  ZuraDuzav::loggedInUserChangedNameTo(name);
  // viewWillAppear sets this label only when the page next shows, so it is updated directly here.
  if (mCurrentNameLabel) mCurrentNameLabel->setText(name);
  ZuraDuzav::reloadInactiveTabBars();
  zd_account_change::pushMessage(*this, "Change Name",
                                 ns::format("You have changed your ZuraDuzav name to %s.", name.c_str()));
  mNameAttemptingToClaim.reset();
}
