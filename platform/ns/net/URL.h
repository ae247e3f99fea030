// ns::URL: an absolute URL (the platform's URL object), held by value. Made from text that is already
// percent-escaped; nothing is made (a nil URL) from text that is not a URL: no scheme, a character a
// URL cannot carry plainly (space, quote, "<", non-ASCII ...), a "%" without two hexadecimal digits, a
// port that is no number up to 65535, or an IPv6 literal's "[" left unclosed.
//
// The parts are read from the text as it was written (RFC 3986, appendix B), never decoded or
// normalised: absoluteString is the text itself, or, for a URL resolved against a base, the resolved
// reference (RFC 3986, section 5.2).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ns {

class URL {
 public:
  // The URL of absolute URL text; nothing when the text is not one.
  static std::optional<URL> URLWithString(std::string_view text);
  // The URL of text, absolute or relative, resolved against base; nothing when the text is not a URL
  // reference.
  static std::optional<URL> URLWithStringRelativeToURL(std::string_view text, const URL& base);

  const std::string& absoluteString() const { return text_; }
  // The scheme as written, e.g. "https".
  std::string scheme() const { return std::string(part(scheme_)); }
  // Whether the scheme is `name`, compared without case ("HTTPS:" is "https:"): what a rule or a
  // dispatch on the scheme asks.
  bool hasScheme(std::string_view name) const;
  // The host without user information, port or the brackets of an IPv6 literal; "" when none.
  std::string host() const;
  // The port written after the host; nothing when none is written.
  std::optional<int> port() const;
  // The path as written, escapes kept; "" when the URL has none (as "https://host").
  std::string path() const { return std::string(part(path_)); }
  // The text after "?", up to any "#"; nothing when the URL has no "?".
  std::optional<std::string> query() const;
  std::optional<std::string> fragment() const;

  bool operator==(const URL& other) const { return text_ == other.text_; }

 private:
  // A part of text_: its offset and length, or absent.
  struct Span {
    size_t offset = 0;
    size_t length = 0;
    bool present = false;
  };
  struct Parts {
    std::optional<std::string> scheme;
    std::optional<std::string> authority;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
  };

  // Splits a URL reference into its five parts; nothing when it holds a character a URL cannot carry.
  static std::optional<Parts> split(std::string_view text);
  static URL compose(const Parts& parts);
  explicit URL(std::string text);

  std::string_view part(const Span& span) const {
    return span.present ? std::string_view(text_).substr(span.offset, span.length) : std::string_view();
  }

  std::string text_;
  Span scheme_;
  Span authority_;
  Span path_;
  Span query_;
  Span fragment_;
};

}  // namespace ns
