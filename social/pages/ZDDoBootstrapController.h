// ZDDoBootstrapController: the page that logs the player in after the approval (page "DoBootstrap").
// When its view loads it starts the bootstrap; success runs the complete callback, failure shows
// the failure text (kept in failureMessage; this least form draws nothing). Main thread.
#pragma once

#include <optional>
#include <string>

#include "core/ZDBootstrapPageBase.h"
#include "foundation/common/ZDCallbackable.h"
#include "ui/ZDCallRecord.h"

class ZDDoBootstrapController final : public ZDBootstrapPageBase, public ZDCallbackable, public ZDCallRecord {
 public:
  static constexpr const char* kFailureMessage =
      "ZuraDuzav failed to initialize. Restarting this application while connected to the internet, or "
      "reinstalling it, may fix this error. If it does not, please contact the game's support through its "
      "settings page.";

  static ns::Ref<ZDDoBootstrapController> page();

  // Records "setCompleteDelegate".
  void setCompleteDelegate(const ZDDelegate& complete) override;
  // The text shown after a failed bootstrap; none before.
  const std::optional<std::string>& failureMessage() const { return failureMessage_; }

  bool canReceiveCallbacksNow() override { return true; }
  void _bootstrapSucceeded(const ns::Value&, const ns::Value&);
  void _bootstrapFailed(const ns::Value&, const ns::Value&);

 protected:
  void viewDidLoad() override;

 private:
  ZDDoBootstrapController() = default;
  ~ZDDoBootstrapController() override = default;

  ZDDelegate complete_;
  std::optional<std::string> failureMessage_;
};
