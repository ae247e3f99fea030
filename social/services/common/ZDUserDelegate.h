// ZDUserDelegate: what the class-wide delegate of ZDUser may be told. Every message is optional (the
// defaults do nothing). Called on the main thread, only while the delegate is set.
#pragma once

#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Image.h"

class ZDUser;

class ZDUserDelegate {
 public:
  // ZDUser::getUser found the user.
  virtual void didGetUser(ZDUser& /*user*/) {}
  // ZDUser::getUser failed, or the reply held no user.
  virtual void didFailGetUser() {}
  // The users the user follows, without those the reply listed under "Online Now".
  virtual void didGetFriends(const std::vector<ns::Ref<ZDUser>>& /*friends*/, ZDUser& /*user*/) {}
  virtual void didFailGetFriends(ZDUser& /*user*/) {}
  // The same, only those who own the running game.
  virtual void didGetFriendsWithThisApplication(const std::vector<ns::Ref<ZDUser>>& /*friends*/,
                                                ZDUser& /*user*/) {}
  virtual void didFailGetFriendsWithThisApplication(ZDUser& /*user*/) {}
  // The user's picture, from the image cache or downloaded.
  virtual void didGetProfilePicture(const ns::Ref<ui::Image>& /*image*/, ZDUser& /*user*/) {}
  // The download failed, or its bytes are no image.
  virtual void didFailGetProfilePicture(ZDUser& /*user*/) {}

 protected:
  ~ZDUserDelegate() = default;
};
