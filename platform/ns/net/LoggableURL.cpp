// Masking the secrets of a URL for the log.
#include "platform/ns/net/LoggableURL.h"

#include <algorithm>
#include <cctype>

#include "platform/ns/strings/AsciiText.h"
#include "platform/plat/files/HexText.h"

namespace ns {
namespace {

constexpr std::string_view kMask = "*";

// The name with its escapes decoded and in lower case, so that "OAuth%5FToken" reads as a token.
std::string plainName(std::string_view name) { return asciiLowercase(plat::percentDecoded(name)); }

bool namesASecret(std::string_view name) {
  const std::string plain = plainName(name);
  for (std::string_view word : {"token", "key", "secret", "sig", "pass", "verifier", "session"}) {
    if (plain.find(word) != std::string::npos) return true;
  }
  return false;
}

// Whether the authority's port (after "host:" or "[v6]:") is digits or absent. A password holding an
// unescaped "/", "?" or "#" ends the authority inside itself, leaving "user:pass" as host and port.
bool hasNumericPort(std::string_view authority) {
  std::size_t colon = authority.find(':');
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    colon = close == std::string_view::npos ? std::string_view::npos : authority.find(':', close);
  }
  if (colon == std::string_view::npos) return true;
  const std::string_view port = authority.substr(colon + 1);
  return std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "scheme://user:password@host..." keeps only "*@" of its user information, and so does the
// network-path reference "//user:password@host..." and every URL the text holds further on. An
// authority whose port is no number is taken for user information cut short by a character of its
// password: masked up to the next "@" before a space or quote, or whole when none follows.
std::string withoutUserInformation(std::string_view text) {
  std::string kept;
  std::size_t copied = 0;
  const auto after = [text](std::size_t from) {
    const std::size_t slashes = text.find("://", from);
    return slashes == std::string_view::npos ? slashes : slashes + 3;
  };
  std::size_t start = text.starts_with("//") ? 2 : after(0);
  while (start != std::string_view::npos) {
    std::size_t end = std::min(text.find_first_of("/?#", start), text.size());
    const std::string_view authority = text.substr(start, end - start);
    std::size_t at = authority.rfind('@');
    if (at == std::string_view::npos && !hasNumericPort(authority)) {
      const std::size_t stop = std::min(text.find_first_of(" \t\n\"'", start), text.size());
      const std::size_t cut = text.substr(start, stop - start).find('@');
      at = cut == std::string_view::npos ? authority.size() : cut;
      end = std::max(end, start + at);
    }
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
