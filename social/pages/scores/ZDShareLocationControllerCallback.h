// ZDShareLocationControllerCallback: what the page that hosts the share-location page hears from
// it: a request to cover itself with its loading screen when the switch changes, and, after sharing
// was switched on, that the location is settled (a position came, or the wait ran out). Main thread.
#pragma once

class ZDShareLocationControllerCallback {
 public:
  virtual void showLoadingScreen() = 0;
  virtual void userSharedLocation() = 0;

 protected:
  ~ZDShareLocationControllerCallback() = default;
};
