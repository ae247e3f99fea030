// ZDUserRivezApprovalController: the native page asking the player to approve the platform (page
// "UserRivezApproval"), shown in the intro container. Its layout "UserRivezApproval" has the
// outlet "appNameLabel", the approve button (tag 1, action "clickedUseRivez") and the decline
// button (action "clickedDontUseRivez"). Approving stores the answer and opens the account flow,
// whose end runs the approved callback; declining closes the flow, then runs the denied callback.
// Main thread.
#pragma once

#include "platform/ui/text/Label.h"
#include "platform/ui/views/ViewController.h"
#include "social/core/hooks/ZDApprovalPageBase.h"
#include "social/foundation/common/ZDCallbackable.h"

class ZDUserRivezApprovalController final : public ui::ViewController,
                                            public ZDApprovalPageBase,
                                            public ZDCallbackable {
 public:
  static constexpr int kApproveButtonTag = 1;

  ZDUserRivezApprovalController();
  static ns::Ref<ZDUserRivezApprovalController> page();

  void setApprovedDelegate(const ZDDelegate& approved, const ZDDelegate& denied) override;
  void clickedUseRivez();
  void clickedDontUseRivez();

  ui::Label* appNameLabel() const { return appNameLabel_.get(); }
  void setAppNameLabel(ns::Ref<ui::Label> label) { appNameLabel_ = std::move(label); }

  bool canReceiveCallbacksNow() override { return true; }
  void viewWillAppear(bool animated) override;

 protected:
  void viewDidLoad() override;
  ~ZDUserRivezApprovalController() override = default;

 private:
  ns::Ref<ui::Label> appNameLabel_;
  ZDDelegate approved_;
  ZDDelegate denied_;
};
