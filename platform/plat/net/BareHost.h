// plat::bareHost: a URL's host as the resolver and the socket layer take it: an IPv6 address literal
// without the brackets a URL writes it in ("[::1]" is "::1"), its zone with the plain "%" the
// resolver reads where a URL writes "%25" ("[fe80::1%25eth0]" and "fe80::1%25eth0" are
// "fe80::1%eth0"); any other host as it is. Pure.
#pragma once

#include <string>

namespace plat {

inline std::string bareHost(const std::string& host) {
  std::string bare =
      host.size() >= 2 && host.front() == '[' && host.back() == ']' ? host.substr(1, host.size() - 2) : host;
  if (const std::size_t zone = bare.find("%25");
      zone != std::string::npos && bare.find(':') != std::string::npos)
    bare.erase(zone + 1, 2);
  return bare;
}

}  // namespace plat
