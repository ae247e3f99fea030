// ZDGameProfilePushTarget: a page that the game profile fills before it is pushed on the game's tab
// (by the profile's buttons or the dashboard's launchers). Each kind of page takes what it needs of
// the game's profile; a page that does not adopt this is pushed as it is. Main thread.
#pragma once

class ZDGameProfilePageInfo;

class ZDGameProfilePushTarget {
 public:
  // The game's profile, or null when the page is pushed before one was downloaded.
  virtual void takeGameProfileInfo(ZDGameProfilePageInfo* info) = 0;

 protected:
  ~ZDGameProfilePushTarget() = default;
};
