// ns::URLResponse: the head of an HTTP reply (the platform's HTTP URL response): the URL it came
// from (the last one, after redirects), the status code and the header fields. Held by value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/net/HTTPHeaderFields.h"
#include "platform/ns/net/URL.h"

namespace ns {

class URLResponse {
 public:
  URLResponse(URL url, int statusCode, HTTPHeaderFields headers)
      : url_(std::move(url)), statusCode_(statusCode), headers_(std::move(headers)) {}

  const URL& url() const { return url_; }
  int statusCode() const { return statusCode_; }
  const HTTPHeaderFields& allHeaderFields() const { return headers_; }
  std::optional<std::string> valueForHTTPHeaderField(std::string_view name) const {
    return headers_.valueForField(name);
  }

  // The media type of "Content-Type" in lower case, without parameters; "" when absent.
  std::string MIMEType() const;
  // The "charset" parameter of "Content-Type" as written, unquoted; nothing when absent.
  std::optional<std::string> textEncodingName() const;
  // "Content-Length" as a number; -1 when absent or not a number.
  long long expectedContentLength() const;

 private:
  URL url_;
  int statusCode_;
  HTTPHeaderFields headers_;
};

}  // namespace ns
