// ns::HTTPCookieStorage: the process's cookie jar (the platform's shared cookie storage), kept in
// memory only. A cookie replaces the stored one of equal name, domain and path; an expired one
// deletes it. Both roads to the service use it: signed requests through ns::URLConnection, which
// sends and stores cookies for requests that handle cookies, and the plain requests of the client,
// which do so themselves when asked. Thread-safe.
#pragma once

#include <mutex>
#include <vector>

#include "platform/ns/net/HTTPCookie.h"
#include "platform/ns/net/URL.h"

namespace ns {

class HTTPCookieStorage {
 public:
  static HTTPCookieStorage& sharedHTTPCookieStorage();

  HTTPCookieStorage() = default;
  HTTPCookieStorage(const HTTPCookieStorage&) = delete;
  HTTPCookieStorage& operator=(const HTTPCookieStorage&) = delete;

  // Stores the cookies (received from url: the caller has already checked their domains).
  void setCookies(const std::vector<HTTPCookie>& cookies);
  // Stores the cookies of a reply from url.
  void setCookiesFromResponse(const HTTPHeaderFields& fields, const URL& url);
  // The unexpired cookies a request to url carries, longer paths first.
  std::vector<HTTPCookie> cookiesForURL(const URL& url) const;
  // Every unexpired cookie, in storing order.
  std::vector<HTTPCookie> cookies() const;
  // Removes the stored cookie of equal name, domain and path.
  void deleteCookie(const HTTPCookie& cookie);

 private:
  mutable std::mutex mutex_;
  std::vector<HTTPCookie> cookies_;
};

}  // namespace ns
