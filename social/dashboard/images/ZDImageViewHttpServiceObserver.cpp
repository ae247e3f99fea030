// The end of an image download: the picture decoded away from the main thread.
#include "social/dashboard/images/ZDImageViewHttpServiceObserver.h"

#include "platform/ns/net/LoggableURL.h"
#include "platform/ns/runloop/BackgroundWork.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/ImageDecoder.h"
#include "social/core/requests/ZDHttpServiceRequestContainer.h"
#include "social/core/views/ZDImageCache.h"
#include "social/foundation/common/ZDLog.h"

// Checks the reply, decodes its bytes on a background worker and reports through one of two
// delegates. A missing container, request or response, or a status outside 200 to 299, goes to the
// failure delegate at once. Otherwise the completion hands the pixels to imageDecoded, which
// caches the picture before reporting success, or reports failure when no pixels came back.
void ZDImageViewHttpServiceObserver::onFinishedDownloading(ZDHttpServiceRequestContainer* container) {
  ZDHttpRequest* request = container != nullptr ? container->getRequest() : nullptr;
  if (request == nullptr || !request->getResponse()) return onFailedDownloading(container);
  const int status = request->getResponse()->statusCode();
  if (status < 200 || status > 299) return onFailedDownloading(container);
  // The observer owns the decode: the completion never outlives it.
  mDecoding = ns::BackgroundWork<std::optional<ui::DecodedImage>>::start(
      [bytes = request->takeData()](const std::atomic<bool>& cancelled) {
        // The job works on its own bytes and the cancel flag and touches no member of the
        // observer, so it shares no main-thread state.
        return ui::decodeImage(bytes, &cancelled);
      },
      [this, path = request->urlPath()](std::optional<ui::DecodedImage> pixels) {
        imageDecoded(path, std::move(pixels));
      });
}

void ZDImageViewHttpServiceObserver::imageDecoded(const std::string& path,
                                                  std::optional<ui::DecodedImage> pixels) {
  if (!pixels) {
    ZDLog("The image downloaded from %s could not be decoded", ns::loggableURL(path).c_str());
    return mOnFailure.invoke();
  }
  ns::Ref<ui::Image> image = ui::Image::imageWithPixels(std::string(), std::move(*pixels));
  // Without a shared cache the picture is still delivered, just not kept.
  if (ZDImageCache* cache = ZDImageCache::sharedInstance()) cache->store(image, path);
  // Last: the delegate may release this observer.
  mOnSuccess.invoke(ns::Value(image));
}

void ZDImageViewHttpServiceObserver::onFailedDownloading(ZDHttpServiceRequestContainer*) {
  mOnFailure.invoke();
}
