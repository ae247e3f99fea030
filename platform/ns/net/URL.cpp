// URLs: splitting by RFC 3986 appendix B, reference resolution by section 5.2.
#include "platform/ns/net/URL.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/ns/strings/AsciiText.h"

namespace ns {
namespace {

bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Unreserved, reserved and "%" (checked separately): every character a URL may carry plainly.
bool isURLCharacter(char c) {
  if (std::isalnum(static_cast<unsigned char>(c)) != 0) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

bool isValidReferenceText(std::string_view text) {
  for (size_t at = 0; at < text.size(); ++at) {
    if (!isURLCharacter(text[at])) return false;
    if (text[at] == '%' &&
        (at + 2 >= text.size() || !isHexDigit(text[at + 1]) || !isHexDigit(text[at + 2]))) {
      return false;
    }
  }
  return true;
}

bool isValidScheme(std::string_view scheme) {
  if (scheme.empty() || std::isalpha(static_cast<unsigned char>(scheme[0])) == 0) return false;
  for (char c : scheme) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// The authority without its user information (up to the last "@").
std::string_view hostAndPort(std::string_view authority) {
  const size_t at = authority.rfind('@');
  return at == std::string_view::npos ? authority : authority.substr(at + 1);
}

// Whether the host opens an IPv6 literal's "[" and never closes it.
bool hasUnclosedBracket(std::string_view authority) {
  const std::string_view host = hostAndPort(authority);
  return host.starts_with('[') && host.find(']') == std::string_view::npos;
}

// The text after the host: ":port" or nothing. User information and an IPv6 literal's brackets are
// skipped; an unclosed bracket leaves nothing.
std::string_view portPart(std::string_view authority) {
  authority = hostAndPort(authority);
  if (authority.starts_with('[')) {
    const size_t close = authority.find(']');
    return close == std::string_view::npos ? std::string_view() : authority.substr(close + 1);
  }
  const size_t colon = authority.find(':');
  return colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
}

// The port of ":digits" after a host: nothing when none is written (no colon, or a colon alone,
// which RFC 3986 reads as the scheme's own port), the number otherwise; leading zeros say nothing.
// False when the text is no port: anything but digits, or a number above 65535.
bool readPort(std::string_view text, std::optional<int>& port) {
  port.reset();
  if (text.empty() || text == ":") return true;
  if (text[0] != ':') return false;
  int value = 0;
  for (char c : text.substr(1)) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    value = value * 10 + (c - '0');
    if (value > 65535) return false;
  }
  port = value;
  return true;
}

// RFC 3986 section 5.2.4.
std::string removeDotSegments(std::string_view input) {
  std::string output;
  while (!input.empty()) {
    if (input.starts_with("../")) {
      input.remove_prefix(3);
    } else if (input.starts_with("./")) {
      input.remove_prefix(2);
    } else if (input.starts_with("/./")) {
      input.remove_prefix(2);
    } else if (input == "/.") {
      input = "/";
    } else if (input.starts_with("/../") || input == "/..") {
      input = input.size() == 3 ? std::string_view("/") : input.substr(3);
      size_t lastSlash = output.rfind('/');
      output.erase(lastSlash == std::string::npos ? 0 : lastSlash);
    } else if (input == "." || input == "..") {
      input = {};
    } else {
      size_t next = input.find('/', 1);
      std::string_view segment = input.substr(0, next);
      output += segment;
      input.remove_prefix(segment.size());
    }
  }
  return output;
}

// RFC 3986 section 5.2.3.
std::string mergePaths(bool baseHasAuthority, const std::string& basePath, const std::string& referencePath) {
  if (baseHasAuthority && basePath.empty()) return "/" + referencePath;
  size_t lastSlash = basePath.rfind('/');
  if (lastSlash == std::string::npos) return referencePath;
  return basePath.substr(0, lastSlash + 1) + referencePath;
}

}  // namespace

std::optional<URL::Parts> URL::split(std::string_view text) {
  if (!isValidReferenceText(text)) return std::nullopt;
  Parts parts;
  size_t hash = text.find('#');
  if (hash != std::string_view::npos) {
    parts.fragment = std::string(text.substr(hash + 1));
    text = text.substr(0, hash);
  }
  size_t question = text.find('?');
  if (question != std::string_view::npos) {
    parts.query = std::string(text.substr(question + 1));
    text = text.substr(0, question);
  }
  size_t colon = text.find(':');
  if (colon != std::string_view::npos && text.substr(0, colon).find('/') == std::string_view::npos) {
    if (!isValidScheme(text.substr(0, colon))) return std::nullopt;
    parts.scheme = std::string(text.substr(0, colon));
    text.remove_prefix(colon + 1);
  }
  if (text.starts_with("//")) {
    text.remove_prefix(2);
    size_t slash = text.find('/');
    parts.authority = std::string(text.substr(0, slash));
    // A port that does not parse would otherwise read as the scheme's own, and a bracket left open
    // as closed: another server, or one never named.
    std::optional<int> port;
    if (!readPort(portPart(*parts.authority), port) || hasUnclosedBracket(*parts.authority))
      return std::nullopt;
    text = slash == std::string_view::npos ? std::string_view() : text.substr(slash);
  }
  parts.path = std::string(text);
  return parts;
}

URL URL::compose(const Parts& parts) {
  std::string text;
  if (parts.scheme) text += *parts.scheme + ":";
  if (parts.authority) text += "//" + *parts.authority;
  text += parts.path;
  if (parts.query) text += "?" + *parts.query;
  if (parts.fragment) text += "#" + *parts.fragment;
  return URL(std::move(text));
}

URL::URL(std::string text) : text_(std::move(text)) {
  // The text was checked by split; record where each part lies.
  std::string_view rest(text_);
  size_t consumed = 0;
  auto take = [&](size_t length) {
    Span span{consumed, length, true};
    consumed += length;
    rest.remove_prefix(length);
    return span;
  };
  size_t colon = rest.find(':');
  scheme_ = take(colon);
  take(1);
  if (rest.starts_with("//")) {
    take(2);
    authority_ = take(std::min(rest.find_first_of("/?#"), rest.size()));
  }
  path_ = take(std::min(rest.find_first_of("?#"), rest.size()));
  if (rest.starts_with("?")) {
    take(1);
    query_ = take(std::min(rest.find('#'), rest.size()));
  }
  if (rest.starts_with("#")) {
    take(1);
    fragment_ = take(rest.size());
  }
}

std::optional<URL> URL::URLWithString(std::string_view text) {
  std::optional<Parts> parts = split(text);
  if (!parts || !parts->scheme) return std::nullopt;
  return URL(std::string(text));
}

std::optional<URL> URL::URLWithStringRelativeToURL(std::string_view text, const URL& base) {
  std::optional<Parts> reference = split(text);
  if (!reference) return std::nullopt;
  if (reference->scheme) {
    reference->path = removeDotSegments(reference->path);
    return compose(*reference);
  }
  Parts baseParts = *split(base.text_);
  Parts target;
  target.scheme = baseParts.scheme;
  target.fragment = reference->fragment;
  if (reference->authority) {
    target.authority = reference->authority;
    target.path = removeDotSegments(reference->path);
    target.query = reference->query;
    return compose(target);
  }
  target.authority = baseParts.authority;
  if (reference->path.empty()) {
    target.path = baseParts.path;
    target.query = reference->query ? reference->query : baseParts.query;
  } else {
    target.path = reference->path.starts_with('/')
                      ? reference->path
                      : mergePaths(baseParts.authority.has_value(), baseParts.path, reference->path);
    target.path = removeDotSegments(target.path);
    target.query = reference->query;
  }
  return compose(target);
}

bool URL::hasScheme(std::string_view name) const { return equalsIgnoringCase(part(scheme_), name); }

std::string URL::host() const {
  const std::string_view authority = hostAndPort(part(authority_));
  // split refused an unclosed bracket.
  if (authority.starts_with('[')) return std::string(authority.substr(1, authority.find(']') - 1));
  return std::string(authority.substr(0, authority.find(':')));
}

std::optional<int> URL::port() const {
  std::optional<int> port;
  readPort(portPart(part(authority_)), port);
  return port;
}

std::optional<std::string> URL::query() const {
  return query_.present ? std::optional<std::string>(part(query_)) : std::nullopt;
}

std::optional<std::string> URL::fragment() const {
  return fragment_.present ? std::optional<std::string>(part(fragment_)) : std::nullopt;
}

}  // namespace ns
