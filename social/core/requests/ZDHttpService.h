// ZDHttpService: starts the client's plain HTTP requests on one base URL and routes the end of each
// to the observer its caller gave, with the caller's user object. It keeps a container per request
// while the request runs; a cancelled request never reports, so its container stays until the
// service goes. Destroying the service cancels whatever still runs, so no request reports to it
// afterwards. A counted object; main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/collections/Value.h"
#include "platform/ns/data/Data.h"
#include "social/core/requests/ZDHttpRequest.h"
#include "social/core/requests/ZDHttpRequestObserver.h"
#include "social/core/requests/ZDHttpServiceObserver.h"
#include "social/core/requests/ZDHttpServiceRequestContainer.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/foundation/common/ZDSmartObject.h"

class ZDHttpService : public ZDSmartObject, public ZDHttpRequestObserver {
 public:
  // Requests go to base followed by their path; with handleCookies they send and store the shared
  // cookie storage's cookies for the base.
  ZDHttpService(std::string baseUrl, bool handleCookies);
  ~ZDHttpService() override;

  // Starts a request (see ZDHttpRequest::startRequestWithPath) whose end goes to observer with
  // userParam. Returns the running request.
  virtual ns::Ref<ZDHttpRequest> startRequest(const std::string& path, const std::string& method,
                                              const ns::Data& body, const std::optional<std::string>& email,
                                              const std::optional<std::string>& password, ns::Value userParam,
                                              const std::optional<std::string>& multipartBoundary,
                                              ZDPointer<ZDHttpServiceObserver> observer);
  ns::Ref<ZDHttpRequest> startRequest(const std::string& path, const std::string& method,
                                      const ns::Data& body, ZDPointer<ZDHttpServiceObserver> observer) {
    return startRequest(path, method, body, std::nullopt, std::nullopt, ns::Value(), std::nullopt,
                        std::move(observer));
  }
  // Cancels every request it started; none of them reports.
  void cancelAllRequests();

  const std::string& baseUrl() const { return mBaseUrl; }
  size_t containerCount() const { return mContainers.size(); }

  void onFinishedDownloading(ZDHttpRequest* request) override;
  void onFailedDownloading(ZDHttpRequest* request) override;

 private:
  // Strikes the request from the handles, tells its container's observer, drops the container.
  void requestEnded(ZDHttpRequest* request, bool succeeded);

  std::string mBaseUrl;
  bool mHandleCookies;
  std::vector<ZDPointer<ZDHttpServiceRequestContainer>> mContainers;
};
