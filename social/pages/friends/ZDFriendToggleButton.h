// ZDFriendToggleButton: the profile's add/remove friend button: styled as the red bordered button
// with "Remove Friend" while the local player follows the user, else as the green bordered button
// with "Add Friend". Main thread.
#pragma once

#include "social/dashboard/controls/ZDDefaultButton.h"

class ZDFriendToggleButton final : public ZDDefaultButton {
 public:
  // Restyles the button and its title (for every state) for the following state.
  void showFollowing(bool following);

 private:
  ~ZDFriendToggleButton() override = default;
};
