// The invite flow's confirmation page.
#include "pages/ZDInviteCompleteController.h"

#include "core/ZDUserInterfaceHooks.h"
#include "pages/ZDInvitePieces.h"

// Builds the confirmation page on the message page, whose layout name here is "InviteComplete"
// plus the asset suffix. Once the base has loaded, the shared invite helper prepares the two icon
// views.
ZDInviteCompleteController::ZDInviteCompleteController()
    : ZDShowMessageAndReturnController(std::string("InviteComplete") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

ns::Ref<ZDInviteCompleteController> ZDInviteCompleteController::page() {
  return ns::Ref<ZDInviteCompleteController>::adopt(new ZDInviteCompleteController());
}

void ZDInviteCompleteController::viewDidLoad() {
  ZDShowMessageAndReturnController::viewDidLoad();
  // Either pointer is null if its outlet was never set.
  zd_invite::prepareInviteIcon(mInviteIconFrame.get(), mInviteIcon.get());
}
