// Signed server pages for web views.
#include "social/dashboard/web/ZDSignedWebRequest.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDProvider.h"
#include "social/foundation/common/ZDLog.h"

std::optional<ns::URLRequest> ZDSignedWebRequest(const std::string& path,
                                                 const std::optional<URLRequestParameters>& parameters) {
  ZDProvider* provider = ZuraDuzav::provider();
  if (provider == nullptr) {
    ZDLog("A web page was not requested: the client has no provider");
    return std::nullopt;
  }
  ns::Ref<OAuthAPIRequestLoader> loader =
      provider->getRequestForAction(path, parameters, "GET", ZDDelegate(), ZDDelegate());
  if (!loader) {
    ZDLog("A web page was not requested: no request for its path");
    return std::nullopt;
  }
  return loader->getConfiguredRequest();
}
