// ZDBlobDownloadObserver: ends a blob transfer made through ZDHttpService by calling one of two
// delegates. A status from 200 to 299 succeeds: in S3 mode the success delegate receives an
// ZDS3Response (body, the caller's user object, status); otherwise the body unpacked from the
// compressed container (raw bodies pass as they are; nil when a container cannot be read). Anything
// else fails: the failure delegate receives, in S3 mode, an ZDS3Response without data carrying the
// status (0 when no reply came), otherwise nil. Main thread.
#pragma once

#include "social/core/requests/ZDHttpServiceObserver.h"
#include "social/foundation/common/ZDDelegate.h"

class ZDBlobDownloadObserver final : public ZDHttpServiceObserver {
 public:
  ZDBlobDownloadObserver(const ZDDelegate& onSuccess, const ZDDelegate& onFailure, bool s3Response)
      : mOnSuccess(onSuccess), mOnFailure(onFailure), mS3Response(s3Response) {}

  void onFinishedDownloading(ZDHttpServiceRequestContainer* container) override;
  void onFailedDownloading(ZDHttpServiceRequestContainer* container) override;

 private:
  ZDDelegate mOnSuccess;
  ZDDelegate mOnFailure;
  bool mS3Response;
};
