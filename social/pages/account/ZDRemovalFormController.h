// ZDRemovalFormController: what the two removal pages share: a signed GET form, sent with no field of
// its own under "users", that answers its reply even after the page left its stack, and the warning
// sheet ("Go Back" / "Continue") that a player without an e-mail and password gets first. Main thread.
#pragma once

#include <string>

#include "platform/ui/alerts/ActionSheet.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/forms/ZDFormControllerHelper.h"

class ZDRemovalFormController : public ZDFormControllerHelper, public ui::ActionSheetDelegate {
 public:
  static constexpr const char* kGoBackTitle = "Go Back";
  static constexpr const char* kContinueTitle = "Continue";

  void registerActionsNow() override {}
  std::string singularResourceName() override { return "users"; }
  std::string getHTTPMethod() override { return "GET"; }
  bool canReceiveCallbacksNow() override { return true; }

  void setWarningText(ns::Ref<ui::Label> label) { mWarningText = std::move(label); }
  ui::Label* warningText() const { return mWarningText.get(); }

 protected:
  using ZDFormControllerHelper::ZDFormControllerHelper;
  ~ZDRemovalFormController() override = default;

  // The sheet titled so, over the dashboard's top-level view, this page its delegate.
  void showWarningSheet(const std::string& title);
  // Pops this page, animated.
  void goBack();

 private:
  ns::Ref<ui::Label> mWarningText;
};
