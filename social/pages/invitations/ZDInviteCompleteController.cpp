// The invite flow's confirmation page.
#include "social/pages/invitations/ZDInviteCompleteController.h"

#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/pages/invitations/ZDInvitePieces.h"

// Builds the confirmation page on the shared message page, which receives the layout name
// "InviteComplete" plus the asset suffix. Once the base class has finished loading, the icon and
// its frame are prepared together.
ZDInviteCompleteController::ZDInviteCompleteController()
    : ZDShowMessageAndReturnController(std::string("InviteComplete") + ZDUserInterfaceHooks::kAssetFileSuffix) {}

ns::Ref<ZDInviteCompleteController> ZDInviteCompleteController::page() {
  return ns::Ref<ZDInviteCompleteController>::adopt(new ZDInviteCompleteController());
}

void ZDInviteCompleteController::viewDidLoad() {
  ZDShowMessageAndReturnController::viewDidLoad();
  zd_invite::prepareInviteIcon(mInviteIconFrame.get(), mInviteIcon.get());
}
