// Fuzzes what a reply's head brings: the Content-Type, Content-Length and WWW-Authenticate fields
// (the input split at its first two NUL bytes) and the decoding of the body text in each encoding.
// Besides memory errors it checks what callers rely on: the media type is lower case without
// parameters, the length is -1 or a count, a challenge names Basic or Digest, and decoded text is
// UTF-8 (UTF-8 input unchanged).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ns/net/URLAuthenticationChallenge.h"
#include "platform/ns/net/URLResponse.h"
#include "platform/ns/strings/AsciiText.h"
#include "platform/ns/strings/StringEncoding.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// The next NUL-terminated field of rest, or all of it.
std::string nextField(std::string_view& rest) {
  const size_t end = rest.find('\0');
  std::string field(rest.substr(0, end));
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return field;
}

void FuzzHead(std::string_view input) {
  ns::HTTPHeaderFields headers;
  headers.setValue(nextField(input), "Content-Type");
  headers.setValue(nextField(input), "Content-Length");
  headers.setValue(std::string(input), "WWW-Authenticate");
  const ns::URLResponse response(*ns::URL::URLWithString("https://api.zuraduzav.example/"), 401, headers);

  const std::string media = response.MIMEType();
  Check(media.find(';') == std::string::npos);
  for (char c : media) Check(!(c >= 'A' && c <= 'Z'));
  if (std::optional<std::string> charset = response.textEncodingName()) {
    Check(!charset->empty());
    ns::encodingForIANACharSetName(*charset);
  }
  Check(response.expectedContentLength() >= -1);
  if (std::optional<ns::URLAuthenticationChallenge> challenge =
          ns::URLAuthenticationChallenge::fromResponse(response)) {
    const std::string& method = challenge->authenticationMethod;
    Check(ns::equalsIgnoringCase(method, "Basic") || ns::equalsIgnoringCase(method, "Digest"));
  }
}

void FuzzBody(std::string_view input) {
  const ns::Data body = ns::Data::fromString(input);
  for (ns::StringEncoding encoding :
       {ns::StringEncoding::UTF8, ns::StringEncoding::ASCII, ns::StringEncoding::ISOLatin1}) {
    std::optional<std::string> text = ns::stringFromData(body, encoding);
    if (!text) continue;
    if (encoding != ns::StringEncoding::ISOLatin1) Check(*text == input);
    Check(ns::stringFromData(ns::Data::fromString(*text), ns::StringEncoding::UTF8).has_value());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  FuzzHead(input);
  FuzzBody(input);
  return 0;
}
