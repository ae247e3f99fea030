// ZDShareLocationController: a small page with a switch that turns the sharing of the player's
// location on or off. It records the choice in the stored distance unit (0 on and unconfirmed,
// 1 off), starts the location tracker when switched on, and tells its host once the tracker has
// stored a position (unit 2) or the wait is over:
//
//   on --3 s--> check --unit still 0 and retries left--> check again 1 s later
//                     --otherwise--> host told userSharedLocation
//   off --> location cleared; the host hears nothing more
//
// The retries (kMaximumRetries) are counted over the whole process, not per page: once they are
// used up, a later switch-on tells the host after the first 3 s. A pending check keeps the page
// alive. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/pages/scores/ZDShareLocationControllerCallback.h"

class ZDShareLocationController final : public ZDViewController, public ZDCallbackable {
 public:
  static constexpr double kFirstCheckSeconds = 3.0;
  static constexpr double kRetrySeconds = 1.0;
  static constexpr int kMaximumRetries = 15;

  // A page whose view comes from the named layout (the description and the switch).
  static ns::Ref<ZDShareLocationController> pageWithLayout(std::string layoutName);

  // The retries back to the number the process starts with: a test meets them as a new process does.
  static void forgetRetries();

  // The switch's action.
  void shareLocationChanged();
  // The delayed check of the stored unit.
  void _reloadHostingView();

  // The host is not retained; it must be an ns::Object.
  void setDelegate(ZDShareLocationControllerCallback* delegate);
  ZDShareLocationControllerCallback* delegate() const;

  ui::Label* descriptionLabel() const { return mDescriptionLabel.get(); }
  void setDescriptionLabel(ns::Ref<ui::Label> label) { mDescriptionLabel = std::move(label); }
  ui::Switch* shareLocationSwitch() const { return mShareLocationSwitch.get(); }
  void setShareLocationSwitch(ns::Ref<ui::Switch> toggle) { mShareLocationSwitch = std::move(toggle); }

  bool canReceiveCallbacksNow() override { return true; }

 private:
  explicit ZDShareLocationController(std::string layoutName) : ZDViewController(std::move(layoutName)) {}
  ~ZDShareLocationController() override = default;

  // The check after the delay; the task keeps the page.
  void checkAfter(double seconds);

  ns::Ref<ui::Label> mDescriptionLabel;
  ns::Ref<ui::Switch> mShareLocationSwitch;
  ns::Weak<ns::Object> mDelegate;
};
