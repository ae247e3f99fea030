// ZDAccountFlowPage: what a page of the account flow takes from the page that opens it by name: the
// delegate run when the player finishes and the one run when the player backs out. Pages of the
// flow reach each other only through the page loader, so this is the one shape they share. Main
// thread.
#pragma once

#include "social/foundation/common/ZDDelegate.h"

class ZDAccountFlowPage {
 public:
  virtual void setCompletionDelegate(const ZDDelegate& completion) = 0;
  virtual void setCancelDelegate(const ZDDelegate& cancel) = 0;
  // The new-account page's full-screen variant, shown after an account was made from a sign-in page;
  // other pages keep their layout.
  virtual void hideIntroFlowViews() {}

 protected:
  ~ZDAccountFlowPage() = default;
};
