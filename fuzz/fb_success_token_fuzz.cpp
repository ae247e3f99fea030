// Fuzzes the login dialog's success URL: the token search over whatever the login page navigates
// to. A token found is the text right after "auth_token=" in the query and holds no "&".
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "social/foundation/fbclient/FBLoginDialog.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<ns::URL> url = ns::URL::URLWithString(text);
  if (!url) return 0;
  const std::optional<std::string> token = FBLoginDialog::authTokenInURL(*url);
  if (!token) return 0;
  Check(token->find('&') == std::string::npos);
  const std::optional<std::string> query = url->query();
  Check(query.has_value() && query->find("auth_token=" + *token) != std::string::npos);
  return 0;
}
