// The end of an image download: the picture decoded away from the main thread.
#include "ui/ZDImageViewHttpServiceObserver.h"

#include "core/ZDHttpServiceRequestContainer.h"
#include "core/ZDImageCache.h"
#include "foundation/common/ZDLog.h"
#include "ns/LoggableURL.h"
#include "ui/BackgroundWork.h"
#include "ui/Image.h"
#include "ui/ImageDecoder.h"

// Turns a finished download into a picture for the delegates. Only a 2xx reply is decoded, in the
// background; the completion then goes to imageDecoded, which caches the picture under its URL
// path and reports success. A missing request or response, another status or undecodable bytes end
// in the failure delegate.
void ZDImageViewHttpServiceObserver::onFinishedDownloading(ZDHttpServiceRequestContainer* container) {
  ZDHttpRequest* request = container != nullptr ? container->getRequest() : nullptr;
  if (request == nullptr || !request->getResponse()) return onFailedDownloading(container);
  const int status = request->getResponse()->statusCode();
  // A finished transfer can still carry an error page: a 404 is treated as a failure and its body
  // is never decoded.
  if (status < 200 || status > 299) return onFailedDownloading(container);
  // The observer owns the decode: the completion never outlives it.
  mDecoding = ui::BackgroundWork<std::optional<ui::DecodedImage>>::start(
      [bytes = request->data()](const std::atomic<bool>& cancelled) {
        // Works from the captured bytes rather than the request, and gets the cancel flag so that
        // the decoder can see a cancellation.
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
    // Nothing is cached on this path, and no member is touched after the call.
    return mOnFailure.invoke();
  }
  ns::Ref<ui::Image> image = ui::Image::imageWithPixels(std::string(), std::move(*pixels));
  // Stored before the success call, so the delegate already finds it in the cache; without a cache
  // the picture is still delivered.
  if (ZDImageCache* cache = ZDImageCache::sharedInstance()) cache->store(image, path);
  // Last: the delegate may release this observer.
  mOnSuccess.invoke(ns::Value(image));
}

void ZDImageViewHttpServiceObserver::onFailedDownloading(ZDHttpServiceRequestContainer*) {
  mOnFailure.invoke();
}
