// ReviewRequestDelegate: keeps the player's answer to the rate-the-app question (an alert whose
// buttons are 0 "later", 1 "rate now" and 2 "never") in the standard user defaults:
//   1: "ReviewRequestReviewedForVersion" = the bundle's "CFBundleVersion", then the store link is
//      opened with the system;
//   2: "ReviewRequestDontAsk" = true;
//   0: "ReviewRequestNextTimeToAsk" = now (seconds since 2001-01-01 UTC) + 23 hours;
//   always: "ReviewRequestSessionCountSinceLastAsked" = 0.
// It is the question's delegate and keeps itself alive until the question is answered. Nothing in
// the system asks the question yet, and no store link is set. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/alerts/AlertView.h"

class ReviewRequestDelegate : public ns::Object, public ui::AlertViewDelegate {
 public:
  static constexpr double kAskAgainAfter = 82800.0;  // 23 hours

  // Becomes the delegate of the question and keeps itself until it is answered. storeURL is the
  // link "rate now" opens; without one that answer only stores the version (with a log line).
  static void answerQuestion(ui::AlertView& question, std::optional<std::string> storeURL);

  void alertViewDidDismissWithButtonIndex(ui::AlertView& alert, int buttonIndex) override;

 private:
  explicit ReviewRequestDelegate(std::optional<std::string> storeURL) : storeURL_(std::move(storeURL)) {}

  std::optional<std::string> storeURL_;
  ns::Ref<ReviewRequestDelegate> selfWhileAsking_;
};
