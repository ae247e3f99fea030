// ZDCallbackable: the interface of every object that a ZDDelegate calls back. The delegate asks it
// at the moment the callback is performed (not when it was scheduled) whether it still accepts
// callbacks; a page that has left its stack, for example, answers false and the reply is dropped.
#pragma once

class ZDCallbackable {
 public:
  // False drops the pending callback for good; it is not retried. Called on the main thread.
  virtual bool canReceiveCallbacksNow() = 0;

 protected:
  ~ZDCallbackable() = default;
};
