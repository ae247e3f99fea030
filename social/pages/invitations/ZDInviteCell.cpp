// A received invitation's row.
#include "social/pages/invitations/ZDInviteCell.h"

#include "social/services/common/ZDUser.h"
#include "social/services/invitations/ZDInvite.h"

// Fills the row from an invitation, rewriting every view that is set, so a reused row keeps
// nothing of its previous invitation. The sender may be null; the text then has no name after
// "Invited by".
void ZDInviteCell::onResourceChanged(ns::Object* resource) {
  auto* invite = dynamic_cast<ZDInvite*>(resource);
  if (invite == nullptr) return;
  const ZDUser* sender = invite->senderUser().get();
  if (mInviteIcon) mInviteIcon->useProfilePictureFromUser(sender);
  if (mGameTitle) mGameTitle->setText(invite->clientApplicationName());
  if (mInvitedBy) mInvitedBy->setText("Invited by " + (sender != nullptr ? sender->name() : std::string()));
  if (mUserMessage) mUserMessage->setText(invite->userMessage());
  if (mFreshnessIndicator) mFreshnessIndicator->setHidden(invite->state() != "unviewed");
}
