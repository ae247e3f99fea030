// Reading "Set-Cookie", matching cookies to URLs, writing "Cookie".
#include "platform/ns/net/HTTPCookie.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/ns/net/HTTPDate.h"
#include "platform/ns/strings/AsciiText.h"
#include "platform/plat/system/Log.h"

namespace ns {
namespace {

bool hasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool isValidName(std::string_view name) {
  return !name.empty() && !hasControlCharacter(name) &&
         name.find_first_of(" \t;,=") == std::string_view::npos;
}

// The "Set-Cookie" values in a field whose several values were joined by ", ". A comma separates two
// cookies only when a "name=" follows it; the comma of an expiry date ("Wed, 21 Oct ...") does not.
std::vector<std::string_view> splitJoinedValues(std::string_view field) {
  std::vector<std::string_view> values;
  size_t start = 0;
  for (size_t comma = field.find(','); comma != std::string_view::npos; comma = field.find(',', comma + 1)) {
    std::string_view next = field.substr(comma + 1);
    std::string_view token = next.substr(0, next.find_first_of(";,"));
    if (token.find('=') == std::string_view::npos) continue;
    values.push_back(field.substr(start, comma - start));
    start = comma + 1;
  }
  values.push_back(field.substr(start));
  return values;
}

// The directory of the URL's path, as a cookie's default path.
std::string defaultPath(const URL& url) {
  std::string path = url.path();
  size_t slash = path.rfind('/');
  if (path.empty() || path.front() != '/' || slash == 0) return "/";
  return path.substr(0, slash);
}

bool domainCovers(std::string_view domain, std::string_view host) {
  return host == domain || (host.size() > domain.size() && host.ends_with(domain) &&
                            host[host.size() - domain.size() - 1] == '.');
}

bool isAddressLiteral(std::string_view host) {
  return host.find(':') != std::string_view::npos ||
         std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isdigit(c) || c == '.'; });
}

// One cookie and its attributes; nothing (with a log line) when it cannot be taken.
std::optional<HTTPCookie> parseCookie(std::string_view text, const URL& url, Date now) {
  std::string host = asciiLowercase(url.host());
  size_t semicolon = text.find(';');
  std::string_view pair = text.substr(0, semicolon);
  size_t equals = pair.find('=');
  if (equals == std::string_view::npos) {
    plat::Log("cookies: a Set-Cookie without a name was dropped");
    return std::nullopt;
  }
  HTTPCookie cookie;
  cookie.name = std::string(trimBlanks(pair.substr(0, equals)));
  cookie.value = std::string(trimBlanks(pair.substr(equals + 1)));
  if (!isValidName(cookie.name) || hasControlCharacter(cookie.value) ||
      cookie.value.find(';') != std::string::npos) {
    plat::Log("cookies: a Set-Cookie with a malformed name or value was dropped");
    return std::nullopt;
  }
  cookie.domain = host;
  cookie.path = defaultPath(url);
  std::optional<Date> expires;
  std::optional<Date> maxAge;
  std::string_view attributes =
      semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
  while (!attributes.empty()) {
    size_t end = attributes.find(';');
    std::string_view attribute = trimBlanks(attributes.substr(0, end));
    attributes = end == std::string_view::npos ? std::string_view() : attributes.substr(end + 1);
    size_t split = attribute.find('=');
    std::string_view name = trimBlanks(attribute.substr(0, split));
    std::string_view value =
        split == std::string_view::npos ? std::string_view() : trimBlanks(attribute.substr(split + 1));
    if (equalsIgnoringCase(name, "Domain")) {
      if (value.starts_with('.')) value.remove_prefix(1);
      std::string domain = asciiLowercase(value);
      if (domain.empty()) continue;
      // A domain must cover the host; an address literal covers only itself, and a bare top-level
      // name covers nothing else.
      bool covers = domainCovers(domain, host) &&
                    (domain == host || (!isAddressLiteral(host) && domain.find('.') != std::string::npos));
      if (!covers) {
        plat::Log("cookies: a cookie for another domain was dropped");
        return std::nullopt;
      }
      cookie.domain = domain;
      cookie.hostOnly = false;
    } else if (equalsIgnoringCase(name, "Path")) {
      if (value.starts_with('/')) cookie.path = std::string(value);
    } else if (equalsIgnoringCase(name, "Expires")) {
      expires = parseHTTPDate(value);
    } else if (equalsIgnoringCase(name, "Max-Age")) {
      long long seconds = 0;
      auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
      if (error == std::errc() && rest == value.data() + value.size()) {
        maxAge = seconds <= 0 ? Date(0) : now.dateByAddingTimeInterval(static_cast<double>(seconds));
      }
    } else if (equalsIgnoringCase(name, "Secure")) {
      cookie.secure = true;
    }
  }
  cookie.expiresDate = maxAge ? maxAge : expires;
  return cookie;
}

}  // namespace

bool HTTPCookie::matchesURL(const URL& url) const {
  std::string host = asciiLowercase(url.host());
  if (hostOnly ? host != domain : !domainCovers(domain, host)) return false;
  if (secure && !url.hasScheme("https")) return false;
  std::string requestPath = url.path().empty() ? "/" : url.path();
  if (requestPath == path) return true;
  return requestPath.starts_with(path) && (path.ends_with('/') || requestPath[path.size()] == '/');
}

std::vector<HTTPCookie> HTTPCookie::cookiesFromSetCookie(std::string_view value, const URL& url, Date now) {
  std::vector<HTTPCookie> cookies;
  for (std::string_view text : splitJoinedValues(value)) {
    if (trimBlanks(text).empty()) continue;
    if (std::optional<HTTPCookie> cookie = parseCookie(text, url, now)) cookies.push_back(std::move(*cookie));
  }
  return cookies;
}

std::vector<HTTPCookie> HTTPCookie::cookiesWithResponseHeaderFields(const HTTPHeaderFields& fields,
                                                                    const URL& url) {
  std::optional<std::string> value = fields.valueForField("Set-Cookie");
  if (!value) return {};
  return cookiesFromSetCookie(*value, url, Date::now());
}

HTTPHeaderFields HTTPCookie::requestHeaderFieldsWithCookies(const std::vector<HTTPCookie>& cookies) {
  HTTPHeaderFields fields;
  std::string joined;
  for (const HTTPCookie& cookie : cookies) {
    if (!joined.empty()) joined += "; ";
    joined += cookie.name + "=" + cookie.value;
  }
  if (!joined.empty()) fields.setValue(joined, "Cookie");
  return fields;
}

}  // namespace ns
