// ZDCurrentUserDelegate: what the class-wide delegate of ZDCurrentUser may be told. Every message
// is optional (the defaults do nothing). Called on the main thread, only while the delegate is set.
#pragma once

class ZDCurrentUserDelegate {
 public:
  virtual void didSendFriendRequest() {}
  virtual void didFailSendFriendRequest() {}
  virtual void didUnfriend() {}
  virtual void didFailUnfriend() {}
  virtual void didFavoriteCurrentGame() {}
  virtual void didFailFavoriteCurrentGame() {}
  // Whether a Twitter or Facebook credential is linked to the player's account.
  virtual void didCheckConnectedToSocialNetwork(bool /*connected*/) {}
  virtual void didFailCheckConnectedToSocialNetwork() {}

 protected:
  ~ZDCurrentUserDelegate() = default;
};
