// The invite-type page's header.
#include "social/pages/invitations/ZDSelectInviteTypeHeaderController.h"

#include "social/pages/invitations/ZDInvitePieces.h"

// Hands the icon and its frame to the shared invite helpers once the outlets exist, and later
// sizes the header from the entice label.
void ZDSelectInviteTypeHeaderController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  zd_invite::prepareInviteIcon(mInviteIconFrame.get(), mInviteIcon.get());
}

void ZDSelectInviteTypeHeaderController::resizeView(ui::View& page) {
  zd_invite::resizeHeaderToBottomOf(view(), mEnticeLabel.get(), kBottomMargin, page);
}
