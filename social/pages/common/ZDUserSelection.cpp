// The ticked users.
#include "social/pages/common/ZDUserSelection.h"

#include <algorithm>

// Finds users by id in a linear search that contains() and toggle() share, so two objects for one
// user count as the same tick.
std::vector<ns::Ref<ZDUser>>::const_iterator ZDUserSelection::find(const ZDUser& user) const {
  return std::find_if(mUsers.begin(), mUsers.end(),
                      [&user](const ns::Ref<ZDUser>& chosen) { return chosen->resourceId() == user.resourceId(); });
}

bool ZDUserSelection::contains(const ZDUser& user) const { return find(user) != mUsers.end(); }

bool ZDUserSelection::toggle(ZDUser& user) {
  auto chosen = find(user);
  if (chosen != mUsers.end()) {
    // Erasing keeps the remaining users in order.
    mUsers.erase(chosen);
    return false;
  }
  mUsers.emplace_back(&user);
  return true;
}
