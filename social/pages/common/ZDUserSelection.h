// ZDUserSelection: users ticked on a page that picks several, matched by user id, in the order of
// their ticks. Main thread.
#pragma once

#include <vector>

#include "platform/ns/objects/Ref.h"
#include "social/services/common/ZDUser.h"

class ZDUserSelection {
 public:
  ZDUserSelection() = default;
  explicit ZDUserSelection(std::vector<ns::Ref<ZDUser>> users) : mUsers(std::move(users)) {}

  bool contains(const ZDUser& user) const;
  // Adds the user when absent, else removes the one with its id; true when it was added.
  bool toggle(ZDUser& user);
  const std::vector<ns::Ref<ZDUser>>& users() const { return mUsers; }
  bool empty() const { return mUsers.empty(); }
  size_t size() const { return mUsers.size(); }

 private:
  std::vector<ns::Ref<ZDUser>>::const_iterator find(const ZDUser& user) const;

  std::vector<ns::Ref<ZDUser>> mUsers;
};
