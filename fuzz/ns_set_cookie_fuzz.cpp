// Fuzzes the Set-Cookie reader and the jar behind it. Besides memory errors it checks what the
// Cookie field relies on: every cookie taken has a name free of separators and a value without
// control characters or ";", its domain covers the host it came from, and the stored cookies make a
// Cookie field of one line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ns/net/HTTPCookie.h"
#include "platform/ns/net/HTTPCookieStorage.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const ns::URL from = *ns::URL::URLWithString("https://api.game.test/v1/items");
  ns::HTTPCookieStorage jar;
  for (const ns::HTTPCookie& cookie : ns::HTTPCookie::cookiesFromSetCookie(input, from, ns::Date(1.7e9))) {
    Check(!cookie.name.empty() && cookie.name.find_first_of(" \t;,=\r\n") == std::string::npos);
    for (char c : cookie.value) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f && c != ';');
    Check(cookie.path.starts_with('/'));
    Check(cookie.domain == "api.game.test" || cookie.domain == "game.test");
    jar.setCookies({cookie});
  }
  ns::HTTPHeaderFields fields = ns::HTTPCookie::requestHeaderFieldsWithCookies(jar.cookies());
  if (std::optional<std::string> line = fields.valueForField("Cookie")) {
    Check(line->find_first_of("\r\n") == std::string::npos);
  }
  return 0;
}
