// The native approval page's answers.
#include "social/pages/firstrun/ZDUserRivezApprovalController.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/pages/firstrun/ZDIntroFlow.h"

// Asks whether the player accepts the platform and reports the answer through one of two
// delegates, which must be set before a button is pressed. Approval hands the approved delegate to
// the facade; refusal records the answer, closes the flow and invokes the denied delegate from
// here.
ns::Ref<ZDUserRivezApprovalController> ZDUserRivezApprovalController::page() {
  return ns::Ref<ZDUserRivezApprovalController>::adopt(new ZDUserRivezApprovalController());
}

ZDUserRivezApprovalController::ZDUserRivezApprovalController()
    : ui::ViewController(std::string("UserRivezApproval") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

void ZDUserRivezApprovalController::setApprovedDelegate(const ZDDelegate& approved, const ZDDelegate& denied) {
  approved_ = approved;
  denied_ = denied;
}

void ZDUserRivezApprovalController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  // The button is looked up by tag in the loaded view, so this cannot be done in the constructor.
  zd_intro::stretchButtonBackground(view(), kApproveButtonTag);
  if (appNameLabel_) appNameLabel_->setText(ZuraDuzav::applicationDisplayName() + " is ZuraDuzav Enabled!");
}

void ZDUserRivezApprovalController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  ZuraDuzav::allowErrorScreens(false);
  zd_intro::setActiveContainerFullscreen(false);
}

void ZDUserRivezApprovalController::clickedUseRivez() { ZuraDuzav::userDidApproveRivez(true, approved_); }

void ZDUserRivezApprovalController::clickedDontUseRivez() {
  // The flow is gone before the game hears the answer.
  ns::Ref<ZDUserRivezApprovalController> keepAlive(this);
  ZuraDuzav::userDidApproveRivez(false);
  zd_intro::closeFlow();
  // Closing the flow may release the last other reference to this page, and denied_ is a member,
  // so the local reference above has to last through this call.
  denied_.invoke();
}
