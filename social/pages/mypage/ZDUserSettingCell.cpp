// A settings row with a switch.
#include "social/pages/mypage/ZDUserSettingCell.h"

#include "platform/ns/strings/StringConversions.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"
#include "social/pages/common/ZDOkAlert.h"
#include "social/pages/mypage/ZDUserSettingDelegate.h"
#include "social/services/mypage/ZDUserSetting.h"
#include "social/services/mypage/ZDUserSettingService.h"

namespace {

// Keeps a row's switch and its setting in step. Showing a setting copies its value to the switch,
// and a tap sends the switch's state to the server while the setting stays untouched. The reply
// then decides the direction of the copy: success writes the switch to the setting, failure writes
// the setting back to the switch. The owning table's loading screen is up from the tap until
// either reply.
constexpr const char* kBoolType = "bool";
constexpr const char* kNewsletterKey = "newsletter_open_rivez";

bool isBool(const ZDUserSetting& setting) { return setting.valueType() == kBoolType; }

}  // namespace

ZDUserSetting* ZDUserSettingCell::setting() const { return dynamic_cast<ZDUserSetting*>(resource()); }

void ZDUserSettingCell::onResourceChanged(ns::Object* resource) {
  auto* shown = dynamic_cast<ZDUserSetting*>(resource);
  if (shown == nullptr) return;
  if (mName) mName->setText(shown->name());
  if (shown->key() == kNewsletterKey && ns::boolValue(shown->value()) &&
      !ZuraDuzav::loggedInUserHasHttpBasicCredential()) {
    // Changed in the setting itself and not just on the switch, so that a failed save later also
    // restores off. Nothing is sent to the server here.
    shown->setValue("0");
  }
  setControlToSettingValue(*shown);
}

void ZDUserSettingCell::setControlToSettingValue(const ZDUserSetting& setting) {
  if (!mBooleanSwitch) return;
  if (isBool(setting)) {
    mBooleanSwitch->setOn(ns::boolValue(setting.value()));
    mBooleanSwitch->setEnabled(true);
  } else {
    mBooleanSwitch->setEnabled(false);
    mBooleanSwitch->setOn(false);
  }
}

void ZDUserSettingCell::setSettingToControlValue(ZDUserSetting& setting) {
  // Other kinds are skipped, since their switch is forced off and would overwrite the real value
  // with "0".
  if (mBooleanSwitch && isBool(setting)) setting.setValue(mBooleanSwitch->isOn() ? "1" : "0");
}

void ZDUserSettingCell::showOwnerLoading(bool shown) {
  // The table is not retained by the cell, so it may be gone when a reply arrives.
  ns::Ref<ZDTableControllerHelper> owner = owningTable();
  if (!owner) return;
  if (shown) {
    owner->showLoadingScreen();
  } else {
    owner->hideLoadingScreen();
  }
}

void ZDUserSettingCell::switchToggled() {
  ZDUserSetting* toggled = setting();
  if (toggled == nullptr || !mBooleanSwitch) return;
  const bool on = mBooleanSwitch->isOn();
  // Shown before the request goes out, so that even an immediate reply finds it up and hides it.
  showOwnerLoading(true);
  ZDUserSettingService::setUserSettingWithId(toggled->resourceId().value_or(""), on,
                                             ZDDelegate(this, &ZDUserSettingCell::onSubmitSuccess),
                                             ZDDelegate(this, &ZDUserSettingCell::onSubmitFailure));
  // The setting still holds its old value until the save succeeds, so the new one is passed
  // separately.
  ZDUserSettingDelegate::settingValueToggled(*toggled, on);
}

void ZDUserSettingCell::onSubmitSuccess(const ns::Value&, const ns::Value&) {
  showOwnerLoading(false);
  // The saved value is taken from the switch; the reply's own values are not read.
  if (ZDUserSetting* saved = setting()) setSettingToControlValue(*saved);
}

void ZDUserSettingCell::onSubmitFailure(const ns::Value&, const ns::Value&) {
  showOwnerLoading(false);
  if (ZDUserSetting* kept = setting()) setControlToSettingValue(*kept);
  ZDShowOkAlert("Oops! There was a problem",
                "Something went wrong and we weren't able to save your change. Please try again later.");
  setNeedsLayout();
}
