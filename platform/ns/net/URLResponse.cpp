// Reading the content headers of a reply.
#include "platform/ns/net/URLResponse.h"

#include <cctype>

#include "platform/ns/strings/AsciiText.h"

namespace ns {
namespace {

// Reads content facts from the reply's header fields afresh on each call, storing nothing parsed.
// The two Content-Type readers split the value at semicolons: one takes what stands before the
// first, the other searches what follows. Surrounding white space is stripped here before a piece
// is compared or converted.
std::string_view trimWhiteSpace(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string URLResponse::MIMEType() const {
  std::optional<std::string> type = valueForHTTPHeaderField("Content-Type");
  if (!type) return "";
  return asciiLowercase(trimWhiteSpace(std::string_view(*type).substr(0, type->find(';'))));
}

std::optional<std::string> URLResponse::textEncodingName() const {
  std::optional<std::string> type = valueForHTTPHeaderField("Content-Type");
  if (!type) return std::nullopt;
  std::string_view rest(*type);
  size_t semicolon;
  // Each pass drops everything through the next semicolon, so the media type is never taken for a
  // parameter: "text/html; charset=utf-8" leaves " charset=utf-8".
  while ((semicolon = rest.find(';')) != std::string_view::npos) {
    rest.remove_prefix(semicolon + 1);
    std::string_view parameter = trimWhiteSpace(rest.substr(0, rest.find(';')));
    size_t equals = parameter.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view name = trimWhiteSpace(parameter.substr(0, equals));
    if (!equalsIgnoringCase(name, "charset")) continue;
    std::string_view value = trimWhiteSpace(parameter.substr(equals + 1));
    // The size test keeps a lone quote mark from counting as both ends.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.empty()) return std::nullopt;
    return std::string(value);
  }
  return std::nullopt;
}

long long URLResponse::expectedContentLength() const {
  std::optional<std::string> length = valueForHTTPHeaderField("Content-Length");
  if (!length) return -1;
  std::string_view digits = trimWhiteSpace(*length);
  // Eighteen nines still fit in a long long, so the loop below cannot overflow; anything longer
  // gives -1.
  if (digits.empty() || digits.size() > 18) return -1;
  long long value = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace ns
