// The reserved placeholder domain.
#include "platform/plat/net/PlaceholderHost.h"

#include <string>

#include "platform/plat/net/CanonicalHost.h"

namespace plat {

bool isPlaceholderHost(std::string_view host) {
  // Read as the transfer reads it: "api%2Eexample" and "API.Example." are on the domain too.
  const CanonicalHost canonical = canonicalHost(host);
  std::string name = canonical ? canonical.text : std::string(host);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (name.ends_with('.')) name.pop_back();
  constexpr std::string_view kDomain = "example";
  if (!name.ends_with(kDomain)) return false;
  return name.size() == kDomain.size() || name[name.size() - kDomain.size() - 1] == '.';
}

}  // namespace plat
