// ZDLoadingScreenHost: a page that can cover itself with a loading screen while a request it
// started runs. Callers that hold a page as a plain view controller ask for this interface and skip
// the loading screen when the page does not offer it. Main thread.
#pragma once

class ZDLoadingScreenHost {
 public:
  virtual void showLoadingScreen() = 0;
  virtual void hideLoadingScreen() = 0;

 protected:
  ~ZDLoadingScreenHost() = default;
};
