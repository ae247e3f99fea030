// Starting plain requests and routing their ends.
#include "social/core/requests/ZDHttpService.h"

#include <algorithm>

#include "social/services/requests/ZDRequestHandlesForModule.h"

// Starts plain requests and passes each ending to the observer stored with it. startRequest ties
// request, user object and observer together in a container; both request callbacks meet in
// requestEnded, which finds that container by its request, tells the observer and drops it.
// Requests point back at the service without owning it, so the destructor cancels them all to cut
// that pointer.
ZDHttpService::ZDHttpService(std::string baseUrl, bool handleCookies)
    : mBaseUrl(std::move(baseUrl)), mHandleCookies(handleCookies) {}

ZDHttpService::~ZDHttpService() { cancelAllRequests(); }

ns::Ref<ZDHttpRequest> ZDHttpService::startRequest(
    const std::string& path, const std::string& method, const ns::Data& body,
    const std::optional<std::string>& email, const std::optional<std::string>& password, ns::Value userParam,
    const std::optional<std::string>& multipartBoundary, ZDPointer<ZDHttpServiceObserver> observer) {
  ns::Ref<ZDHttpRequest> request = ZDHttpRequest::httpRequestWithBase(mBaseUrl, this, mHandleCookies);
  // Listed before the start, so an ending finds its container however early it comes.
  mContainers.emplace_back(
      new ZDHttpServiceRequestContainer(request, std::move(userParam), std::move(observer)));
  request->startRequestWithPath(path, method, body, email, password, multipartBoundary);
  return request;
}

void ZDHttpService::cancelAllRequests() {
  // Cancelling makes no callback, so the list does not change under this loop.
  for (const auto& container : mContainers) container->getRequest()->cancelImmediately();
}

void ZDHttpService::onFinishedDownloading(ZDHttpRequest* request) { requestEnded(request, true); }

void ZDHttpService::onFailedDownloading(ZDHttpRequest* request) { requestEnded(request, false); }

void ZDHttpService::requestEnded(ZDHttpRequest* request, bool succeeded) {
  ZDRequestHandlesForModule::completeRequest(*request);
  auto found = std::find_if(mContainers.begin(), mContainers.end(),
                            [request](const auto& container) { return container->getRequest() == request; });
  if (found == mContainers.end()) return;
  // Held here: the observer may start requests, which moves the list.
  ZDPointer<ZDHttpServiceRequestContainer> container = *found;
  if (ZDHttpServiceObserver* observer = container->getObserver()) {
    if (succeeded) {
      observer->onFinishedDownloading(container.get());
    } else {
      observer->onFailedDownloading(container.get());
    }
  }
  // Looked up afresh, because found may be invalid once the observer has started requests. Until
  // here the container still counts in containerCount.
  std::erase_if(mContainers, [&container](const auto& held) { return held.get() == container.get(); });
}
