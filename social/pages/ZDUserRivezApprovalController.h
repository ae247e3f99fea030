// ZDUserRivezApprovalController: the page asking the player to approve the platform (page
// "UserRivezApproval"). This least form draws nothing; the player's answer comes from approve() or
// deny(), which report it to the facade with the matching callback. Main thread.
#pragma once

#include "core/ZDApprovalPageBase.h"
#include "ui/ZDCallRecord.h"

class ZDUserRivezApprovalController : public ZDApprovalPageBase, public ZDCallRecord {
 public:
  static ns::Ref<ZDUserRivezApprovalController> page();

  // Records "setApprovedDelegate".
  void setApprovedDelegate(const ZDDelegate& approved, const ZDDelegate& denied) override;
  void approve();
  void deny();

 protected:
  ZDUserRivezApprovalController() = default;
  ~ZDUserRivezApprovalController() override = default;

 private:
  ZDDelegate approved_;
  ZDDelegate denied_;
};
