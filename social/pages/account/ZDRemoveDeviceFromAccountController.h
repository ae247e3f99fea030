// ZDRemoveDeviceFromAccountController: takes the player's account off this device (page
// "RemoveDeviceFromAccount"). A player without an e-mail and password is warned at once in a sheet
// ("Go Back" pops; "Continue" stays). The submit button sends "users/remove_from_device.xml" with the
// last signed-in "user_id" and the device's "udid"; once done the player is logged out and the
// dashboard closes. Main thread.
#pragma once

#include "social/pages/account/ZDRemovalFormController.h"

class ZDRemoveDeviceFromAccountController final : public ZDRemovalFormController {
 public:
  static constexpr const char* kTitle = "Remove Account";

  static ns::Ref<ZDRemoveDeviceFromAccountController> page();

  std::string getFormSubmissionUrl() override { return "users/remove_from_device.xml"; }
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  void onFormSubmitted() override;
  void actionSheetDidDismissWithButtonIndex(ui::ActionSheet& sheet, int buttonIndex) override;
  void viewWillAppear(bool animated) override;

  void setTitleLabel(ns::Ref<ui::Label> label) { mTitleLabel = std::move(label); }
  ui::Label* titleLabel() const { return mTitleLabel.get(); }

  static void registerClass();

 private:
  ZDRemoveDeviceFromAccountController();
  ~ZDRemoveDeviceFromAccountController() override = default;

  ns::Ref<ui::Label> mTitleLabel;
};
