// Signed server pages for web views.
#include "social/dashboard/web/ZDSignedWebRequest.h"

#include <string_view>

#include "social/core/facade/ZuraDuzav.h"
#include "social/core/requests/ZDProvider.h"
#include "social/foundation/common/ZDLog.h"

namespace {

// The path as a reference that names nothing but a path under the service's base.
std::string servicePathReference(std::string_view path) {
  const bool relative = !path.starts_with('/');
  // Without a slash find returns npos, so the whole relative path counts as the first segment. An
  // absolute path needs no such limit.
  const size_t firstSegmentEnd = relative ? path.find('/') : 0;
  std::string reference;
  for (size_t at = 0; at < path.size(); ++at) {
    const char c = path[at];
    if (c == '?') {
      reference += "%3F";
    } else if (c == '#') {
      reference += "%23";
    } else if (c == '/' && at == 1 && path[0] == '/') {
      // A leading double slash would be read as naming a host: "//a/b" becomes "/%2Fa/b".
      reference += "%2F";
    } else if (c == ':' && relative && at < firstSegmentEnd) {
      // A colon in the first segment would be read as ending a scheme, so "a:b/c:d" becomes
      // "a%3Ab/c:d".
      reference += "%3A";
    } else {
      reference += c;
    }
  }
  return reference;
}

}  // namespace

std::optional<ns::URLRequest> ZDSignedWebRequest(const std::string& path,
                                                 const std::optional<URLRequestParameters>& parameters) {
  ZDProvider* provider = ZuraDuzav::provider();
  if (provider == nullptr) {
    ZDLog("A web page was not requested: the client has no provider");
    return std::nullopt;
  }
  // The loader serves only to build the request, so both delegates are empty and nothing here
  // starts it.
  ns::Ref<OAuthAPIRequestLoader> loader = provider->getRequestForAction(
      servicePathReference(path), parameters, "GET", ZDDelegate(), ZDDelegate());
  if (!loader) {
    ZDLog("A web page was not requested: no request for its path");
    return std::nullopt;
  }
  return loader->getConfiguredRequest();
}
