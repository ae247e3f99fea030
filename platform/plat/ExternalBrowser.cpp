// Handing a URL to the installed browser handler.
#include "plat/ExternalBrowser.h"

#include <utility>

#include "plat/Log.h"

namespace plat {

namespace {
ExternalBrowser::Handler& InstalledHandler() {
  static ExternalBrowser::Handler handler;
  return handler;
}
}  // namespace

bool ExternalBrowser::open(const std::string& url) {
  if (!InstalledHandler()) {
    // The URL may carry a request token: only its presence is reported.
    Log("ExternalBrowser: no browser to open a URL of %zu characters", url.size());
    return false;
  }
  return InstalledHandler()(url);
}

void ExternalBrowser::setHandler(Handler handler) { InstalledHandler() = std::move(handler); }

}  // namespace plat
