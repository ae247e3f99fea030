// The approval page's answers.
#include "pages/ZDUserRivezApprovalController.h"

#include "core/ZuraDuzav.h"

// Keeps the two callbacks of the approval page and passes the matching one to the facade with the
// player's answer; the page itself runs neither.
ns::Ref<ZDUserRivezApprovalController> ZDUserRivezApprovalController::page() {
  return ns::Ref<ZDUserRivezApprovalController>::adopt(new ZDUserRivezApprovalController());
}

void ZDUserRivezApprovalController::setApprovedDelegate(const ZDDelegate& approved, const ZDDelegate& denied) {
  record("setApprovedDelegate");
  // A later pair replaces this one, and an answer uses the pair held at that moment.
  approved_ = approved;
  denied_ = denied;
}

void ZDUserRivezApprovalController::approve() { ZuraDuzav::userDidApproveRivez(true, approved_); }

void ZDUserRivezApprovalController::deny() { ZuraDuzav::userDidApproveRivez(false, denied_); }
