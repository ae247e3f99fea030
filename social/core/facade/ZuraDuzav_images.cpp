// Image downloads for the dashboard's pages: the image cache first, else a plain GET whose end goes
// to an image-view observer.
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDUserInterfaceHooks.h"
#include "social/core/requests/ZDProvider.h"
#include "social/core/views/ZDImageCache.h"

// Answers from the image cache or starts a download, and the two outcomes look different to the
// caller: a hit fills cachedImage and returns a null handle, a miss leaves cachedImage alone and
// returns the request's handle. The service and observer pointers belong to the caller and are
// replaced for each download, so one pair serves one download at a time.
ns::Ref<ZDRequestHandle> ZuraDuzav::getImageFromUrl(const std::string& url, ns::Ref<ui::Image>& cachedImage,
                                                    ZDPointer<ZDHttpService>& httpService,
                                                    ZDPointer<ZDHttpServiceObserver>& httpObserver,
                                                    const ZDDelegate& onDownloadSuccess,
                                                    const ZDDelegate& onDownloadFailure) {
  if (ZDImageCache* cache = ZDImageCache::sharedInstance()) {
    if (ns::Ref<ui::Image> hit = cache->fetch(url)) {
      cachedImage = std::move(hit);
      return nullptr;
    }
  }
  return downloadImageFromUrl(url, httpService, httpObserver, onDownloadSuccess, onDownloadFailure);
}

ns::Ref<ZDRequestHandle> ZuraDuzav::downloadImageFromUrl(const std::string& url,
                                                         ZDPointer<ZDHttpService>& httpService,
                                                         ZDPointer<ZDHttpServiceObserver>& httpObserver,
                                                         const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  // The slot's earlier download is cancelled before its service is replaced.
  destroyHttpService(httpService);
  if (url.starts_with("http") || url.starts_with("www")) {
    httpService = ZDPointer<ZDHttpService>(new ZDHttpService("", false));
  } else {
    httpService = ZDProvider::createHttpService();
  }
  ZDUserInterfaceHooks* hooks = ZDUserInterfaceHooks::installed();
  // The old observer is cleared first, so without installed hooks the request starts with no
  // observer and not with the previous download's.
  httpObserver = nullptr;
  if (hooks != nullptr) httpObserver = hooks->imageViewObserver(onSuccess, onFailure);
  ns::Ref<ZDHttpRequest> request = httpService->startRequest(url, "GET", ns::Data(), httpObserver);
  return ZDRequestHandle::requestHandle(request.get());
}

void ZuraDuzav::destroyHttpService(ZDPointer<ZDHttpService>& httpService) {
  // Requests are cancelled while the service is still held; an empty slot is fine.
  if (httpService) httpService->cancelAllRequests();
  httpService = nullptr;
}
