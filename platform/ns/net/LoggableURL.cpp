// Masking the secrets of a URL for the log.
#include "platform/ns/net/LoggableURL.h"

#include <algorithm>
#include <cctype>

namespace ns {
namespace {

constexpr std::string_view kMask = "*";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The name with its escapes decoded and in lower case, so that "OAuth%5FToken" reads as a token.
std::string plainName(std::string_view name) {
  std::string plain;
  for (std::size_t at = 0; at < name.size(); ++at) {
    if (name[at] == '%' && at + 2 < name.size() && hexValue(name[at + 1]) >= 0 &&
        hexValue(name[at + 2]) >= 0) {
      plain += static_cast<char>(hexValue(name[at + 1]) * 16 + hexValue(name[at + 2]));
      at += 2;
    } else {
      plain += name[at];
    }
  }
  std::transform(plain.begin(), plain.end(), plain.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return plain;
}

bool namesASecret(std::string_view name) {
  const std::string plain = plainName(name);
  for (std::string_view word : {"token", "key", "secret", "sig", "pass", "verifier", "session"}) {
    if (plain.find(word) != std::string::npos) return true;
  }
  return false;
}

// "scheme://user:password@host..." keeps only "*@" of its user information, and so does the
// network-path reference "//user:password@host..." and every URL the text holds further on.
std::string withoutUserInformation(std::string_view text) {
  std::string kept;
  std::size_t copied = 0;
  const auto after = [text](std::size_t from) {
    const std::size_t slashes = text.find("://", from);
    return slashes == std::string_view::npos ? slashes : slashes + 3;
  };
  std::size_t start = text.starts_with("//") ? 2 : after(0);
  while (start != std::string_view::npos) {
    const std::size_t end = std::min(text.find_first_of("/?#", start), text.size());
    const std::size_t at = text.substr(start, end - start).rfind('@');
    if (at != std::string_view::npos) {
      kept += text.substr(copied, start - copied);
      kept += kMask;
      copied = start + at;
    }
    start = after(end);
  }
  kept += text.substr(copied);
  return kept;
}

}  // namespace

std::string loggableURL(std::string_view text) {
  const std::string whole = withoutUserInformation(text);
  const std::size_t parameters = whole.find_first_of("?#");
  if (parameters == std::string::npos) return whole;
  std::string masked = whole.substr(0, parameters);
  // Pieces "name=value" between separators; a separator is copied as it stands.
  std::size_t at = parameters;
  while (at < whole.size()) {
    masked += whole[at++];
    const std::size_t end = std::min(whole.find_first_of("&;?#", at), whole.size());
    const std::string_view piece = std::string_view(whole).substr(at, end - at);
    const std::size_t equals = piece.find('=');
    if (equals != std::string_view::npos && namesASecret(piece.substr(0, equals))) {
      masked += piece.substr(0, equals + 1);
      masked += kMask;
    } else {
      masked += piece;
    }
    at = end;
  }
  return masked;
}

}  // namespace ns
