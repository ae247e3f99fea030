// Blob transfers to delegates.
#include "social/core/requests/ZDBlobDownloadObserver.h"

#include "social/core/requests/ZDHttpServiceRequestContainer.h"
#include "social/services/common/ZDCompressableData.h"
#include "social/services/common/ZDS3Response.h"

namespace {

// 0 stands for no response at all; it lies outside 200 to 299, so onFinishedDownloading treats it
// as a failure.
int statusOf(const ZDHttpRequest& request) {
  return request.getResponse() ? request.getResponse()->statusCode() : 0;
}

}  // namespace

void ZDBlobDownloadObserver::onFinishedDownloading(ZDHttpServiceRequestContainer* container) {
  const ZDHttpRequest& request = *container->getRequest();
  int status = statusOf(request);
  if (status < 200 || status > 299) {
    onFailedDownloading(container);
    return;
  }
  // Data held by the container takes precedence over the request's own.
  const ns::Data& body = container->getData() ? *container->getData() : request.data();
  if (mS3Response) {
    // The body goes out as received, without the decompression applied below.
    mOnSuccess.invoke(ZDS3Response::responseWithData(body, container->getUserParam(), status));
    return;
  }
  std::optional<ns::Data> plain = ZDCompressableData::uncompressedDataFromSerializedData(body);
  // Data that cannot be unpacked still reaches the success delegate, as an empty value, so the
  // receiver must check for it.
  mOnSuccess.invoke(plain ? ns::Value(std::move(*plain)) : ns::Value());
}

void ZDBlobDownloadObserver::onFailedDownloading(ZDHttpServiceRequestContainer* container) {
  if (mS3Response) {
    // Carries no data, but the user parameter and status let the receiver tell which transfer
    // failed and how.
    mOnFailure.invoke(ZDS3Response::responseWithData(std::nullopt, container->getUserParam(),
                                                     statusOf(*container->getRequest())));
    return;
  }
  mOnFailure.invoke(ns::Value());
}
