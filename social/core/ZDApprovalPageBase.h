// ZDApprovalPageBase: the page that asks the player to approve the platform (page
// "UserRivezApproval") as the facade drives it. The pages supply the class; the player's answer
// comes back through ZuraDuzav::userDidApproveRivez. Main thread.
#pragma once

#include <string>

#include "foundation/common/ZDDelegate.h"
#include "ui/ViewController.h"

class ZDApprovalPageBase : public ui::ViewController {
 public:
  // The callbacks run after the answer: approved, or denied.
  virtual void setApprovedDelegate(const ZDDelegate& approved, const ZDDelegate& denied) = 0;

 protected:
  ZDApprovalPageBase() = default;
  // A page whose view comes from the named layout.
  explicit ZDApprovalPageBase(std::string layoutName) : ui::ViewController(std::move(layoutName)) {}
  ~ZDApprovalPageBase() override = default;
};
