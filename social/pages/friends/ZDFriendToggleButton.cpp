// The friend button's two styles.
#include "social/pages/friends/ZDFriendToggleButton.h"

// Derives both background names from one colour word, so "Red" gives the pair "Red" and "RedHit",
// then applies the standard attributes and the title.
void ZDFriendToggleButton::showFollowing(bool following) {
  const char* colour = following ? "Red" : "Green";
  setupBackgroundImage(buttonImageName(colour), buttonImageName(std::string(colour) + "Hit"));
  setupStandardButtonAttributes();
  setTitleForAllStates(following ? "Remove Friend" : "Add Friend");
}
