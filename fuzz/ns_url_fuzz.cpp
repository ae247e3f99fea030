// Fuzzes URL text as replies and redirects bring it: absolute URLs and references resolved against
// the kinds of base the client uses (the first byte picks one). Besides memory errors it checks what
// callers rely on: an accepted URL keeps its text, and a resolved URL is itself a URL whose text
// reads back to the same parts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ns/net/URL.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

constexpr const char* kBases[] = {"https://api.zuraduzav.example/", "http://a/b/c/d;p?q",
                                  "https://user@[::1]:8443/x/y?z#f", "http://h"};

void CheckReadsBack(const ns::URL& url) {
  std::optional<ns::URL> again = ns::URL::URLWithString(url.absoluteString());
  Check(again.has_value());
  Check(again->scheme() == url.scheme() && again->host() == url.host() && again->port() == url.port() &&
        again->path() == url.path() && again->query() == url.query() && again->fragment() == url.fragment());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (std::optional<ns::URL> url = ns::URL::URLWithString(text)) {
    Check(url->absoluteString() == text);
    Check(!url->scheme().empty());
    CheckReadsBack(*url);
  }
  const ns::URL base = *ns::URL::URLWithString(kBases[data[0] % (sizeof kBases / sizeof kBases[0])]);
  if (std::optional<ns::URL> resolved = ns::URL::URLWithStringRelativeToURL(text, base)) {
    CheckReadsBack(*resolved);
  }
  return 0;
}
