// ZDFriendsHeaderController: the friends page's header ("FriendsHeader"): the "Friends" and
// "Pending" segments, shown only on the local player's own friends page. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/tables/ZDTabbedPageHeaderController.h"

class ZDFriendsHeaderController final : public ZDTabbedPageHeaderController {
 public:
  static ns::Ref<ZDFriendsHeaderController> page();

  bool isForLocalUser() const { return mIsForLocalUser; }
  void setIsDisplayingForLocalUser(bool forLocalUser) { mIsForLocalUser = forLocalUser; }

 private:
  ZDFriendsHeaderController() = default;
  ~ZDFriendsHeaderController() override = default;

  bool mIsForLocalUser = false;
};
