// ZDPresenceHTTPResponse: the response a piped request's delegate receives: the platform's HTTP
// response for the request's URL, with the status the presence server reported and no header fields.
#pragma once

#include "platform/ns/net/URL.h"
#include "platform/ns/net/URLResponse.h"

class ZDPresenceHTTPResponse final : public ns::URLResponse {
 public:
  ZDPresenceHTTPResponse(ns::URL url, int secretSauceStatusCode)
      : ns::URLResponse(std::move(url), secretSauceStatusCode, ns::HTTPHeaderFields()) {}

  int secretSauceStatusCode() const { return statusCode(); }
};
