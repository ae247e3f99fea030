// ns::HTTPCookie: one cookie (the platform's HTTP cookie): name, value, domain, path, expiry and
// whether it goes over secure connections only, with the readers of "Set-Cookie" reply fields and the
// writer of the "Cookie" request field. Held by value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ns/net/HTTPHeaderFields.h"
#include "platform/ns/net/URL.h"
#include "platform/ns/time/Date.h"

namespace ns {

struct HTTPCookie {
  std::string name;
  std::string value;
  // Lower case. With hostOnly, only this exact host gets the cookie; otherwise it and its subdomains.
  std::string domain;
  bool hostOnly = true;
  std::string path = "/";
  // Nothing for a session cookie.
  std::optional<Date> expiresDate;
  bool secure = false;

  bool isExpiredAt(Date now) const { return expiresDate && *expiresDate <= now; }
  // Whether a request to url carries the cookie (domain, path and scheme; expiry is the caller's).
  bool matchesURL(const URL& url) const;

  // The cookies of the reply's "Set-Cookie" fields (several joined by ", " read as several), for the
  // URL the reply came from. Malformed cookies and those whose domain does not cover the URL's host
  // are dropped with a log line.
  static std::vector<HTTPCookie> cookiesWithResponseHeaderFields(const HTTPHeaderFields& fields,
                                                                 const URL& url);
  // The cookies of one "Set-Cookie" value, read as above; now is the time Max-Age counts from.
  static std::vector<HTTPCookie> cookiesFromSetCookie(std::string_view value, const URL& url, Date now);
  // One "Cookie" field carrying every cookie as "name=value", joined by "; "; no field for none.
  static HTTPHeaderFields requestHeaderFieldsWithCookies(const std::vector<HTTPCookie>& cookies);
};

}  // namespace ns
