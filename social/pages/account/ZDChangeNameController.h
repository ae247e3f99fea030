// ZDChangeNameController: changes the signed-in account's name (page "ChangeName"; layout of the same
// name: the new name field tag 1, the note for accounts held by this device alone tag 5, outlet
// "currentNameLabel"). Sends a signed POST "users/update_name.xml" with "user[name]" and "id" =
// "me"; once the service takes it the name is stored, the other tabs are rebuilt and the message
// page follows. A refused name changes nothing. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"

class ZDChangeNameController final : public ZDFormControllerHelper {
 public:
  static constexpr int kNameTag = 1;
  static constexpr int kDeviceOnlyNoteTag = 5;

  static ns::Ref<ZDChangeNameController> page();

  ui::Label* currentNameLabel() const { return mCurrentNameLabel.get(); }
  void setCurrentNameLabel(ns::Ref<ui::Label> label) { mCurrentNameLabel = std::move(label); }
  const std::optional<std::string>& nameAttemptingToClaim() const { return mNameAttemptingToClaim; }

  std::string getFormSubmissionUrl() override { return "users/update_name.xml"; }
  std::string singularResourceName() override { return "user"; }
  void populateViewDataMap(ZDViewDataMap& map) override;
  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  void registerActionsNow() override {}
  void onBeforeFormSubmitted() override;
  void onFormSubmitted() override;

  void viewWillAppear(bool animated) override;

  // Registers the class and its outlet for the layout.
  static void registerClass();

 private:
  ZDChangeNameController();
  ~ZDChangeNameController() override = default;

  ns::Ref<ui::Label> mCurrentNameLabel;
  std::optional<std::string> mNameAttemptingToClaim;
};
