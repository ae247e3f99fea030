// ZDResetPasswordController: asks the service to reset the password and mail the new one (page
// "ResetPassword"; layout of the same name: outlet "resetButton", which submits). Sends a signed
// POST "support/do_pw_reset.xml" with "id" = the last signed-in user's id; once the service takes
// it the message page follows. A refused request changes nothing. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"

class ZDResetPasswordController final : public ZDFormControllerHelper {
 public:
  static constexpr const char* kResetTitle = "Reset Your Password";

  static ns::Ref<ZDResetPasswordController> page();

  ui::Button* resetButton() const { return mResetButton.get(); }
  void setResetButton(ns::Ref<ui::Button> button) { mResetButton = std::move(button); }

  std::string getFormSubmissionUrl() override { return "support/do_pw_reset.xml"; }
  std::string singularResourceName() override { return "credential"; }
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  void registerActionsNow() override {}
  void onFormSubmitted() override;

  void viewWillAppear(bool animated) override;

  // Registers the class and its outlet for the layout.
  static void registerClass();

 private:
  ZDResetPasswordController();
  ~ZDResetPasswordController() override = default;

  ns::Ref<ui::Button> mResetButton;
};
