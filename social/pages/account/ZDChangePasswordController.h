// ZDChangePasswordController: changes the signed-in account's password (page "ChangePassword";
// layout of the same name: the old password tag 1, the new one tag 2 and its confirmation tag 3, all
// secure, outlets "oldPasswordField", "passwordField", "passwordConfirmationField"). The fields are
// empty each time the page shows. All three are passwords the form requires, and the confirmation
// must repeat the new one: otherwise nothing is sent. Sends a signed POST
// "http_basic_credentials/update_password.xml" with the three fields under "http_basic_credential"
// and "id" = "me"; once the service answers, the message page says the password changed. A refused
// form changes nothing. The typed texts are kept from a submission until it is accepted (after a
// refusal, until the next submission). Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/TextField.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"

class ZDChangePasswordController final : public ZDFormControllerHelper {
 public:
  static constexpr int kOldPasswordTag = 1;
  static constexpr int kPasswordTag = 2;
  static constexpr int kConfirmationTag = 3;

  static ns::Ref<ZDChangePasswordController> page();

  ui::TextField* oldPasswordField() const { return mOldPasswordField.get(); }
  void setOldPasswordField(ns::Ref<ui::TextField> field) { mOldPasswordField = std::move(field); }
  ui::TextField* passwordField() const { return mPasswordField.get(); }
  void setPasswordField(ns::Ref<ui::TextField> field) { mPasswordField = std::move(field); }
  ui::TextField* passwordConfirmationField() const { return mPasswordConfirmationField.get(); }
  void setPasswordConfirmationField(ns::Ref<ui::TextField> field) {
    mPasswordConfirmationField = std::move(field);
  }
  // Whether typed texts are held (between a submission and its answer, or after a refusal).
  bool holdsSubmittedTexts() const { return mSubmitted.has_value(); }

  std::string getFormSubmissionUrl() override { return "http_basic_credentials/update_password.xml"; }
  std::string singularResourceName() override { return "http_basic_credential"; }
  void populateViewDataMap(ZDViewDataMap& map) override;
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  void registerActionsNow() override {}
  void onBeforeFormSubmitted() override;
  void onFormSubmitted() override;

  void viewWillAppear(bool animated) override;

  // Registers the class and its outlets for the layout.
  static void registerClass();

 private:
  struct Submitted {
    std::string oldPassword;
    std::string password;
    std::string confirmation;
  };

  ZDChangePasswordController();
  ~ZDChangePasswordController() override = default;

  // Fills the three fields.
  void showTexts(const std::string& oldPassword, const std::string& password,
                 const std::string& confirmation);

  ns::Ref<ui::TextField> mOldPasswordField;
  ns::Ref<ui::TextField> mPasswordField;
  ns::Ref<ui::TextField> mPasswordConfirmationField;
  std::optional<Submitted> mSubmitted;
};
