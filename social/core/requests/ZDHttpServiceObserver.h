// ZDHttpServiceObserver: told when a request started through ZDHttpService ends; it receives the
// request's container (request, the caller's user object, replacement data). A counted object: the
// container holds it while the request runs. Main thread.
#pragma once

#include "social/foundation/common/ZDSmartObject.h"

class ZDHttpServiceRequestContainer;

class ZDHttpServiceObserver : public ZDSmartObject {
 public:
  virtual void onFinishedDownloading(ZDHttpServiceRequestContainer* container) = 0;
  virtual void onFailedDownloading(ZDHttpServiceRequestContainer* container) = 0;
};
