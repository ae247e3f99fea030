// ZDImageViewHttpServiceObserver: ends an image download made through ZDHttpService. A reply with
// a status from 200 to 299 whose body decodes as an image is kept in the image cache under the
// requested path (the URL the caller asked for) and handed to the success delegate; anything else
// gives the failure delegate nil. Main thread.
#pragma once

#include "core/ZDHttpServiceObserver.h"
#include "foundation/common/ZDDelegate.h"

class ZDImageViewHttpServiceObserver final : public ZDHttpServiceObserver {
 public:
  ZDImageViewHttpServiceObserver(const ZDDelegate& onSuccess, const ZDDelegate& onFailure)
      : mOnSuccess(onSuccess), mOnFailure(onFailure) {}

  void onFinishedDownloading(ZDHttpServiceRequestContainer* container) override;
  void onFailedDownloading(ZDHttpServiceRequestContainer* container) override;

 private:
  ZDDelegate mOnSuccess;
  ZDDelegate mOnFailure;
};
