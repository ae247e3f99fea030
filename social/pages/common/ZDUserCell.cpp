// A user's row.
#include "social/pages/common/ZDUserCell.h"

#include <string>

#include "social/dashboard/core/ZDCaptionedValue.h"
#include "social/services/common/ZDUser.h"

// Copies a user's values into whichever row views are linked, skipping missing ones; setEditing()
// changes only alpha, so a refill during editing does not bring the score back.
void ZDUserCell::onResourceChanged(ns::Object* resource) {
  auto* user = dynamic_cast<ZDUser*>(resource);
  if (user == nullptr) return;
  if (mNameLabel) mNameLabel->setText(user->name());
  if (mProfilePictureView) mProfilePictureView->useProfilePictureFromUser(user);
  if (mGamerScoreLabel) mGamerScoreLabel->setText(std::to_string(user->gamerScore()));
  std::string prefix;
  if (user->online()) {
    prefix = "playing";
  } else {
    // Reached only for a user who is not online; the local user's own row still reads as playing,
    // while others get "Last played".
    prefix = user->isLocalUser() ? "You are playing" : "Last played";
  }
  if (mOnlineLabel) mOnlineLabel->setHidden(!user->online());
  if (mLastPlayedGameLabel) mLastPlayedGameLabel->setText(ZDCaptionedValue(prefix, user->lastPlayedGameName()));
  if (mRelationshipIndicator) mRelationshipIndicator->setUser(*user);
}

void ZDUserCell::setEditing(bool editing, bool animated) {
  ZDTableCellHelper::setEditing(editing, animated);
  const double alpha = editing ? 0.0 : 1.0;
  if (mRivezScoreIconImageView) mRivezScoreIconImageView->setAlpha(alpha);
  if (mGamerScoreLabel) mGamerScoreLabel->setAlpha(alpha);
}
