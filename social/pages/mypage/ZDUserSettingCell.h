// ZDUserSettingCell: a settings row with a switch (cell "UserSetting"): the setting's name and its
// value. Only a "bool" setting's switch can be used; any other kind shows a disabled switch, off. A
// newsletter setting that is on while the account has no e-mail and password shows off, since the
// newsletter cannot reach the player then. A tap saves the new value at once under the page's
// loading indicator and applies it on the device (ZDUserSettingDelegate) without waiting; a refused
// save puts the switch back to the stored value and tells the player, but the device side stays.
// The owner is the table that loaded the cell (not retained). Main thread.
#pragma once

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/tables/ZDTableCellHelper.h"
#include "social/foundation/common/ZDCallbackable.h"

class ZDUserSetting;

class ZDUserSettingCell final : public ZDTableCellHelper, public ZDCallbackable {
 public:
  ZDUserSettingCell() = default;

  void onResourceChanged(ns::Object* resource) override;
  bool hasConstantHeight() const override { return true; }

  // The switch's action.
  void switchToggled();
  // The save's outcome.
  void onSubmitSuccess(const ns::Value&, const ns::Value&);
  void onSubmitFailure(const ns::Value&, const ns::Value&);

  // A reply finds the cell even off screen: it must still put its switch right.
  bool canReceiveCallbacksNow() override { return true; }

  void setName(ns::Ref<ui::Label> label) { mName = std::move(label); }
  ui::Label* name() const { return mName.get(); }
  void setBooleanSwitch(ns::Ref<ui::Switch> toggle) { mBooleanSwitch = std::move(toggle); }
  ui::Switch* booleanSwitch() const { return mBooleanSwitch.get(); }

 private:
  ~ZDUserSettingCell() override = default;

  ZDUserSetting* setting() const;
  void setControlToSettingValue(const ZDUserSetting& setting);
  void setSettingToControlValue(ZDUserSetting& setting);
  void showOwnerLoading(bool shown);

  ns::Ref<ui::Label> mName;
  ns::Ref<ui::Switch> mBooleanSwitch;
};
