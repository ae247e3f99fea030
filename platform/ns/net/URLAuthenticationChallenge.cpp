// Finding a Basic or Digest challenge in a 401 reply.
#include "platform/ns/net/URLAuthenticationChallenge.h"

#include <string_view>

#include "platform/ns/strings/AsciiText.h"

namespace ns {
namespace {

// Turns a 401 reply into a challenge by walking its header from left to right: blanks and commas
// are skipped, the text at hand is tested for Basic and then Digest, and if neither fits the walk
// resumes after the next comma. The first match ends it, so the server's order decides which
// scheme is reported.
std::string_view trimLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == ','))
    text.remove_prefix(1);
  return text;
}

bool startsWithScheme(std::string_view text, std::string_view scheme) {
  if (!equalsIgnoringCase(text.substr(0, scheme.size()), scheme)) return false;
  // The name must end here, so "Basically" does not pass for "Basic".
  return text.size() == scheme.size() || text[scheme.size()] == ' ';
}

// The realm="..." parameter of the challenge that starts text.
std::optional<std::string> realmOf(std::string_view text) {
  size_t at = 0;
  while ((at = text.find('=', at)) != std::string_view::npos) {
    // Walks back from "=" to the blank or comma before the name: in ` realm="x"` the "=" is at 6
    // and the name starts at 1.
    size_t nameStart = at;
    while (nameStart > 0 && text[nameStart - 1] != ' ' && text[nameStart - 1] != ',') --nameStart;
    std::string_view name = text.substr(nameStart, at - nameStart);
    std::string_view value = text.substr(at + 1);
    // Must come before the `continue`, or find would return this same "=" forever.
    ++at;
    if (!equalsIgnoringCase(name, "realm")) continue;
    if (value.starts_with('"')) {
      size_t close = value.find('"', 1);
      return std::string(
          value.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    }
    return std::string(value.substr(0, value.find(',')));
  }
  return std::nullopt;
}

}  // namespace

std::optional<URLAuthenticationChallenge> URLAuthenticationChallenge::fromResponse(
    const URLResponse& response) {
  if (response.statusCode() != 401) return std::nullopt;
  std::optional<std::string> header = response.valueForHTTPHeaderField("WWW-Authenticate");
  if (!header) return std::nullopt;
  // Several challenges arrive joined by ", "; each begins with its scheme's name.
  std::string_view rest(*header);
  while (!(rest = trimLeft(rest)).empty()) {
    for (std::string_view scheme : {std::string_view("Basic"), std::string_view("Digest")}) {
      if (!startsWithScheme(rest, scheme)) continue;
      // The scheme is cut from the header to keep the server's spelling. The failure count of 0 is
      // replaced in URLConnection::answerChallenge.
      return URLAuthenticationChallenge{response.url().host(), std::string(rest.substr(0, scheme.size())),
                                        realmOf(rest.substr(scheme.size())), 0, response};
    }
    size_t comma = rest.find(',');
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return std::nullopt;
}

}  // namespace ns
