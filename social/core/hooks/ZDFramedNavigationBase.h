// ZDFramedNavigationBase: what the facade asks of a tab's framed navigation stack (the player's
// profile banner above the pages). The UI framework's framed stack implements it; the facade finds
// it on a tab's navigation controller by a cast. Main thread.
#pragma once

class ZDFramedNavigationBase {
 public:
  // Shows the local user's profile again.
  virtual void refreshProfile() = 0;

 protected:
  ~ZDFramedNavigationBase() = default;
};
