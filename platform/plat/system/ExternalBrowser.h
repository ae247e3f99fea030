// plat::ExternalBrowser: hands a URL to the system's browser (the platform's openURL:). This machine
// may have no browser and no display, so the opening is done by a handler that the application or
// a test installs; without one the request is logged and refused. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace plat {

class ExternalBrowser {
 public:
  using Handler = std::function<bool(const std::string& url)>;

  // Asks the installed handler to open the URL; false when there is none or it refuses. Only http
  // and https URLs are handed on: any other scheme is refused (logged).
  static bool open(const std::string& url);
  // Replaces the handler; an empty one removes it.
  static void setHandler(Handler handler);
};

}  // namespace plat
