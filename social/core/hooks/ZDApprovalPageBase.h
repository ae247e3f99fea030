// ZDApprovalPageBase: the page that asks the player to approve the platform (page
// "UserRivezApproval") as the facade drives it: a page controller with this face. The pages supply
// the class; the player's answer comes back through ZuraDuzav::userDidApproveRivez. Main thread.
#pragma once

#include "social/foundation/common/ZDDelegate.h"

class ZDApprovalPageBase {
 public:
  // The callbacks run after the answer: approved, or denied.
  virtual void setApprovedDelegate(const ZDDelegate& approved, const ZDDelegate& denied) = 0;

 protected:
  ZDApprovalPageBase() = default;
  virtual ~ZDApprovalPageBase() = default;
};
