// The in-memory cookie jar.
#include "platform/ns/net/HTTPCookieStorage.h"

#include <algorithm>

namespace ns {
namespace {

bool sameCookie(const HTTPCookie& left, const HTTPCookie& right) {
  return left.name == right.name && left.domain == right.domain && left.path == right.path;
}

}  // namespace

HTTPCookieStorage& HTTPCookieStorage::sharedHTTPCookieStorage() {
  static HTTPCookieStorage storage;
  return storage;
}

void HTTPCookieStorage::setCookies(const std::vector<HTTPCookie>& cookies) {
  Date now = Date::now();
  std::lock_guard<std::mutex> lock(mutex_);
  for (const HTTPCookie& cookie : cookies) {
    auto stored = std::find_if(cookies_.begin(), cookies_.end(),
                               [&cookie](const HTTPCookie& other) { return sameCookie(cookie, other); });
    if (cookie.isExpiredAt(now)) {
      if (stored != cookies_.end()) cookies_.erase(stored);
    } else if (stored != cookies_.end()) {
      *stored = cookie;
    } else {
      cookies_.push_back(cookie);
    }
  }
}

void HTTPCookieStorage::setCookiesFromResponse(const HTTPHeaderFields& fields, const URL& url) {
  setCookies(HTTPCookie::cookiesWithResponseHeaderFields(fields, url));
}

std::vector<HTTPCookie> HTTPCookieStorage::cookiesForURL(const URL& url) const {
  Date now = Date::now();
  std::vector<HTTPCookie> matching;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const HTTPCookie& cookie : cookies_) {
      if (!cookie.isExpiredAt(now) && cookie.matchesURL(url)) matching.push_back(cookie);
    }
  }
  std::stable_sort(matching.begin(), matching.end(), [](const HTTPCookie& left, const HTTPCookie& right) {
    return left.path.size() > right.path.size();
  });
  return matching;
}

std::vector<HTTPCookie> HTTPCookieStorage::cookies() const {
  Date now = Date::now();
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<HTTPCookie> live;
  std::copy_if(cookies_.begin(), cookies_.end(), std::back_inserter(live),
               [now](const HTTPCookie& cookie) { return !cookie.isExpiredAt(now); });
  return live;
}

void HTTPCookieStorage::deleteCookie(const HTTPCookie& cookie) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(cookies_, [&cookie](const HTTPCookie& other) { return sameCookie(cookie, other); });
}

}  // namespace ns
