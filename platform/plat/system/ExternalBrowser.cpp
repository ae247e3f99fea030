// Handing a URL to the installed browser handler.
#include "platform/plat/system/ExternalBrowser.h"

#include <strings.h>

#include <utility>

#include "platform/plat/system/Log.h"

namespace plat {

namespace {
ExternalBrowser::Handler& InstalledHandler() {
  static ExternalBrowser::Handler handler;
  return handler;
}
}  // namespace

bool ExternalBrowser::open(const std::string& url) {
  // Only web pages leave the application: a page or server could otherwise have the system run
  // whatever a custom scheme (or file:, javascript:) is bound to.
  const std::size_t colon = url.find(':');
  const std::string scheme = colon == std::string::npos ? "" : url.substr(0, colon);
  if (strcasecmp(scheme.c_str(), "http") != 0 && strcasecmp(scheme.c_str(), "https") != 0) {
    Log("ExternalBrowser: refused a URL of scheme \"%.16s\" (only http and https open)", scheme.c_str());
    return false;
  }
  if (!InstalledHandler()) {
    // The URL may carry a request token: only its presence is reported.
    Log("ExternalBrowser: no browser to open a URL of %zu characters", url.size());
    return false;
  }
  return InstalledHandler()(url);
}

void ExternalBrowser::setHandler(Handler handler) { InstalledHandler() = std::move(handler); }

}  // namespace plat
