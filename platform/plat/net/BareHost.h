// plat::bareHost: a URL's host as the resolver and the socket layer take it: an IPv6 address literal
// without the brackets a URL writes it in ("[::1]" is "::1"); any other host as it is. Pure.
#pragma once

#include <string>

namespace plat {

inline std::string bareHost(const std::string& host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') return host.substr(1, host.size() - 2);
  return host;
}

}  // namespace plat
