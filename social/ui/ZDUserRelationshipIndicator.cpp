// The followed-user mark.
#include "ui/ZDUserRelationshipIndicator.h"

#include "core/ZDImageLoader.h"
#include "services/ZDUser.h"

// Shows the mark for a user whom the local user follows and hides it otherwise; unhiding first
// lets one view be reused for another user.
void ZDUserRelationshipIndicator::setUser(const ZDUser& user) {
  setHidden(false);
  if (user.followedByLocalUser()) {
    setImage(ZDImageLoader::loadImage("ZDFriendshipIndicatorFollowedByLocalUser.png"));
  } else {
    setImage(nullptr);
    setHidden(true);
  }
  setNeedsDisplay();
}
