// ZDAccountFlowDelegates: how the account pages hand a login page they push ("ZuraDuzavAccountLogin")
// what to do when the player finishes or cancels there. The login pages implement it. Main thread.
#pragma once

#include "foundation/common/ZDDelegate.h"

class ZDAccountFlowDelegates {
 public:
  virtual void setCompletionDelegate(const ZDDelegate& completion) = 0;
  virtual void setCancelDelegate(const ZDDelegate& cancel) = 0;

 protected:
  ~ZDAccountFlowDelegates() = default;
};
