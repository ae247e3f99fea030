// ZDChangeEmailController: changes the e-mail address of the signed-in account (page "ChangeEmail";
// layout of the same name: the new address field tag 1, outlets "newEmailField" and
// "currentEmailLabel"). Each time it shows, the current address is fetched (a failed fetch says so
// and the form still works). Sends a signed POST "http_basic_credentials/update_email.xml" with
// "http_basic_credential[email]" and "id" = "me"; once the service takes it the other tabs are
// rebuilt and the message page follows. A refused address changes nothing. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"

class ZDChangeEmailController final : public ZDFormControllerHelper {
 public:
  static constexpr int kEmailTag = 1;
  static constexpr const char* kFetchFailedText = "error getting email for user";

  static ns::Ref<ZDChangeEmailController> page();

  ui::TextField* newEmailField() const { return mNewEmailField.get(); }
  void setNewEmailField(ns::Ref<ui::TextField> field) { mNewEmailField = std::move(field); }
  ui::Label* currentEmailLabel() const { return mCurrentEmailLabel.get(); }
  void setCurrentEmailLabel(ns::Ref<ui::Label> label) { mCurrentEmailLabel = std::move(label); }
  const std::optional<std::string>& emailAttemptingToClaim() const { return mEmailAttemptingToClaim; }

  std::string getFormSubmissionUrl() override { return "http_basic_credentials/update_email.xml"; }
  std::string singularResourceName() override { return "http_basic_credential"; }
  void populateViewDataMap(ZDViewDataMap& map) override;
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  void registerActionsNow() override {}
  void onBeforeFormSubmitted() override;
  void onFormSubmitted() override;

  void viewWillAppear(bool animated) override;

  // Targets of the address fetch.
  void emailReceived(const ns::Value& series, const ns::Value& unused);
  void emailFailed(const ns::Value& loader, const ns::Value& unused);

  // Registers the class and its outlets for the layout.
  static void registerClass();

 private:
  ZDChangeEmailController();
  ~ZDChangeEmailController() override = default;

  ns::Ref<ui::TextField> mNewEmailField;
  ns::Ref<ui::Label> mCurrentEmailLabel;
  std::optional<std::string> mEmailAttemptingToClaim;
};
