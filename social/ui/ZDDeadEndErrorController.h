// ZDDeadEndErrorController: the error page pushed inside the dashboard when a request fails: the
// text, an optional button to go offline, and a back button that may be hidden. This least form
// keeps what it was given and draws nothing. Main thread.
#pragma once

#include <string>

#include "ui/ViewController.h"

class ZDDeadEndErrorController final : public ui::ViewController {
 public:
  static ns::Ref<ZDDeadEndErrorController> deadEndErrorWithMessage(std::string message);
  static ns::Ref<ZDDeadEndErrorController> deadEndErrorWithMessageAndOfflineButton(std::string message);

  const std::string& message() const { return message_; }
  bool hasOfflineButton() const { return offlineButton_; }
  bool isBackButtonHidden() const { return backButtonHidden_; }
  void hideBackButton() { backButtonHidden_ = true; }

 private:
  ZDDeadEndErrorController(std::string message, bool offlineButton)
      : message_(std::move(message)), offlineButton_(offlineButton) {}
  ~ZDDeadEndErrorController() override = default;

  std::string message_;
  bool offlineButton_;
  bool backButtonHidden_ = false;
};
