// ZDOnlineStatus: a player paired with whether they are online, for the pages (not read from XML).
#pragma once

#include "social/services/resources/ZDResource.h"

#include "social/services/common/ZDUser.h"

class ZDOnlineStatus final : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  ZDOnlineStatus() = default;
  ZDOnlineStatus(ns::Ref<ZDUser> user, bool isOnline) : user_(std::move(user)), isOnline_(isOnline) {}

  const ns::Ref<ZDUser>& user() const { return user_; }
  void setUser(ns::Ref<ZDUser> user) { user_ = std::move(user); }
  bool isOnline() const { return isOnline_; }
  void setIsOnline(bool online) { isOnline_ = online; }

 private:
  ns::Ref<ZDUser> user_;
  bool isOnline_ = false;
};
