// ZuraDuzavDelegate: what the game may hear from the client's facade. Every method is optional: the
// default does what an absent one did (nothing). Called on the main thread.
#pragma once

#include <string>

class ZuraDuzavDelegate {
 public:
  virtual void userLoggedIn(const std::string& userId) { (void)userId; }
  virtual void dashboardWillAppear() {}
  virtual void dashboardDidAppear() {}
  virtual void dashboardWillDisappear() {}
  virtual void dashboardDidDisappear() {}

 protected:
  ~ZuraDuzavDelegate() = default;
};
