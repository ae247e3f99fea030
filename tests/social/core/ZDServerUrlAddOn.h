// ZDServerUrlAddOn: an add-on that points the client's "server-url" at the URL it holds (none while
// the URL is empty: the client then keeps its placeholder, and no server is configured). Register it
// for as long as the client should use it (ZDScopedAddOnRegistration).
#pragma once

#include <string>

#include "social/core/facade/ZDAddOn.h"
#include "social/foundation/common/ZDSettings.h"

class ZDServerUrlAddOn final : public ZDAddOn {
 public:
  void defaultSettings(ZDSettings& settings) override {
    if (!url.empty()) settings.setSetting(url, "server-url");
  }
  std::string url;
};
