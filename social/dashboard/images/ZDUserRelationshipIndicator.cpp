// The followed-user mark.
#include "social/dashboard/images/ZDUserRelationshipIndicator.h"

#include "social/core/views/ZDImageLoader.h"
#include "social/services/common/ZDUser.h"

// Switches the mark on or off from one flag, showing the view first so that one hidden for an
// earlier user reappears.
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
