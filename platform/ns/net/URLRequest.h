// ns::URLRequest: what a URL connection sends (the platform's mutable URL request): the URL (nil
// when unset), the HTTP method, header fields, body, cache policy, time-out and cookie handling, and
// two bounds on the reply: its length and the whole exchange's duration. Held by value.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ns/data/Data.h"
#include "platform/ns/net/HTTPHeaderFields.h"
#include "platform/ns/net/URL.h"

namespace ns {

class URLRequest {
 public:
  enum class CachePolicy : int {
    UseProtocolCachePolicy = 0,
    ReloadIgnoringLocalCacheData = 1,  // never answer from a stored reply
  };

  // Seconds a request may stay idle (nothing sent or received) before it fails with a time-out: the
  // platform's default, which signed requests keep; plain requests set their own.
  static constexpr double kDefaultTimeoutInterval = 60.0;

  URLRequest() = default;
  explicit URLRequest(std::optional<URL> url, CachePolicy cachePolicy = CachePolicy::UseProtocolCachePolicy,
                      double timeoutInterval = kDefaultTimeoutInterval)
      : url_(std::move(url)), cachePolicy_(cachePolicy), timeoutInterval_(timeoutInterval) {}

  const std::optional<URL>& url() const { return url_; }
  void setURL(std::optional<URL> url) { url_ = std::move(url); }

  // "GET" unless set.
  const std::string& HTTPMethod() const { return method_; }
  void setHTTPMethod(std::string method) { method_ = std::move(method); }

  std::optional<std::string> valueForHTTPHeaderField(std::string_view name) const {
    return headers_.valueForField(name);
  }
  // Sets or (with nothing) removes a header field.
  void setValue(std::optional<std::string> value, std::string_view name) {
    headers_.setValue(std::move(value), name);
  }
  // Adds a value to a header field; a field set before gets it joined by ",".
  void addValue(std::string_view value, std::string_view name) { headers_.addValue(value, name); }
  const HTTPHeaderFields& allHTTPHeaderFields() const { return headers_; }

  const Data& HTTPBody() const { return body_; }
  void setHTTPBody(Data body) { body_ = std::move(body); }

  CachePolicy cachePolicy() const { return cachePolicy_; }
  void setCachePolicy(CachePolicy policy) { cachePolicy_ = policy; }

  double timeoutInterval() const { return timeoutInterval_; }
  void setTimeoutInterval(double seconds) { timeoutInterval_ = seconds; }

  // Seconds from the start after which the request fails with a time-out however busy it is; 0 (the
  // default): no such bound.
  double deadlineInterval() const { return deadlineInterval_; }
  void setDeadlineInterval(double seconds) { deadlineInterval_ = seconds; }

  // Most bytes of reply body taken; a longer reply fails the request with
  // URLErrorDataLengthExceedsMaximum. 0 (the default): no limit.
  size_t replyLengthLimit() const { return replyLengthLimit_; }
  void setReplyLengthLimit(size_t bytes) { replyLengthLimit_ = bytes; }

  // Whether the connection sends the shared cookie storage's cookies for the URL (unless a "Cookie"
  // field is set) and stores the reply's cookies there. On unless turned off.
  bool HTTPShouldHandleCookies() const { return handlesCookies_; }
  void setHTTPShouldHandleCookies(bool handles) { handlesCookies_ = handles; }

 private:
  std::optional<URL> url_;
  std::string method_ = "GET";
  HTTPHeaderFields headers_;
  Data body_;
  CachePolicy cachePolicy_ = CachePolicy::UseProtocolCachePolicy;
  double timeoutInterval_ = kDefaultTimeoutInterval;
  double deadlineInterval_ = 0.0;
  size_t replyLengthLimit_ = 0;
  bool handlesCookies_ = true;
};

}  // namespace ns
