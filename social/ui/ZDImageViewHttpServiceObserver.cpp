// The end of an image download.
#include "ui/ZDImageViewHttpServiceObserver.h"

#include "core/ZDHttpServiceRequestContainer.h"
#include "core/ZDImageCache.h"
#include "foundation/common/ZDLog.h"
#include "ui/Image.h"

void ZDImageViewHttpServiceObserver::onFinishedDownloading(ZDHttpServiceRequestContainer* container) {
  ZDHttpRequest* request = container != nullptr ? container->getRequest() : nullptr;
  if (request == nullptr || !request->getResponse()) return onFailedDownloading(container);
  const int status = request->getResponse()->statusCode();
  if (status < 200 || status > 299) return onFailedDownloading(container);
  ns::Ref<ui::Image> image = ui::Image::imageWithData(request->data());
  if (!image) {
    ZDLog("The image downloaded from %s could not be decoded", request->urlPath().c_str());
    return onFailedDownloading(container);
  }
  if (ZDImageCache* cache = ZDImageCache::sharedInstance()) cache->store(image, request->urlPath());
  mOnSuccess.invoke(ns::Value(image));
}

void ZDImageViewHttpServiceObserver::onFailedDownloading(ZDHttpServiceRequestContainer*) { mOnFailure.invoke(); }
