// The environment's proxy for a URL, with no_proxy's exemptions, as curl reads them.
#include "platform/ns/net/EnvironmentProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/ns/strings/AsciiText.h"
#include "platform/plat/net/BareHost.h"
#include "platform/plat/net/CanonicalHost.h"

namespace ns {
namespace {

// curl's port for a proxy named without one: 443 for an https proxy, 1080 for any other.
constexpr int kDefaultProxyPort = 1080;
constexpr int kDefaultHttpsProxyPort = 443;

// The variable's value; nothing when it is unset or "".
std::optional<std::string> environmentValue(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr || value[0] == '\0') return std::nullopt;
  return std::string(value);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Whether the first `bits` bits of two addresses of `length` bytes agree.
bool samePrefix(const unsigned char* a, const unsigned char* b, size_t length, unsigned bits) {
  if (bits > length * 8) return false;
  const size_t whole = bits / 8;
  if (std::memcmp(a, b, whole) != 0) return false;
  const unsigned rest = bits % 8;
  if (rest == 0) return true;
  const unsigned mask = (0xffu << (8 - rest)) & 0xffu;
  return (a[whole] & mask) == (b[whole] & mask);
}

// Whether the address literal lies in the network the entry names ("10.1.2.3", "10.0.0.0/8"); an
// entry without a length names the one address.
bool inNetwork(const std::string& address, int family, std::string_view entry) {
  unsigned bits = 0;
  if (const size_t slash = entry.find('/'); slash != std::string_view::npos) {
    bits = static_cast<unsigned>(std::atoi(std::string(entry.substr(slash + 1)).c_str()));
    entry = entry.substr(0, slash);
  }
  std::array<unsigned char, sizeof(in6_addr)> host{};
  std::array<unsigned char, sizeof(in6_addr)> network{};
  const size_t length = family == AF_INET ? sizeof(in_addr) : sizeof(in6_addr);
  if (bits == 0) bits = static_cast<unsigned>(length * 8);
  return ::inet_pton(family, address.c_str(), host.data()) == 1 &&
         ::inet_pton(family, std::string(entry).c_str(), network.data()) == 1 &&
         samePrefix(host.data(), network.data(), length, bits);
}

// Whether the name is the entry's or lies below it ("kicks.test" takes "api.kicks.test").
bool underName(std::string_view name, std::string_view entry) {
  if (!entry.empty() && entry.back() == '.') entry.remove_suffix(1);
  if (!entry.empty() && entry.front() == '.') entry.remove_prefix(1);
  if (entry.empty() || entry.size() > name.size()) return false;
  if (entry.size() < name.size() && name[name.size() - entry.size() - 1] != '.') return false;
  return equalsIgnoringCase(name.substr(name.size() - entry.size()), entry);
}

// "host:port" of a proxy's value, with no scheme, user or password; IPv6 hosts in brackets.
std::string shownProxy(std::string_view value) {
  int port = kDefaultProxyPort;
  if (const size_t scheme = value.find("://"); scheme != std::string_view::npos) {
    if (equalsIgnoringCase(value.substr(0, scheme), "https")) port = kDefaultHttpsProxyPort;
    value.remove_prefix(scheme + 3);
  }
  value = value.substr(0, value.find_first_of("/?#"));
  if (const size_t at = value.rfind('@'); at != std::string_view::npos) value.remove_prefix(at + 1);
  std::string_view host = value;
  std::string_view portText;
  if (value.starts_with('[')) {
    const size_t close = value.find(']');
    host = value.substr(0, close == std::string_view::npos ? value.size() : close + 1);
    if (close != std::string_view::npos && value.substr(close + 1).starts_with(':'))
      portText = value.substr(close + 2);
  } else if (const size_t colon = value.rfind(':'); colon != std::string_view::npos) {
    host = value.substr(0, colon);
    portText = value.substr(colon + 1);
  }
  if (!portText.empty()) port = std::atoi(std::string(portText).c_str());
  return std::string(host) + ":" + std::to_string(port);
}

}  // namespace

bool EnvironmentProxy::isLoopbackHost(const std::string& host) {
  // As the transfer reads the host: "127.1", "LocalHost." and "0:0::1" are loopback too.
  const plat::CanonicalHost canonical =
      plat::canonicalHost(host.find(':') == std::string::npos ? host : "[" + host + "]");
  if (!canonical) return false;
  const std::string bare = plat::bareHost(canonical.text);
  if (bare == "localhost") return true;
  // Only address literals: a name such as "127.example.com" is resolved like any other.
  in_addr ipv4{};
  if (::inet_pton(AF_INET, bare.c_str(), &ipv4) == 1) return (ntohl(ipv4.s_addr) >> 24) == 127;
  in6_addr ipv6{};
  return ::inet_pton(AF_INET6, bare.c_str(), &ipv6) == 1 && IN6_IS_ADDR_LOOPBACK(&ipv6);
}

bool EnvironmentProxy::isExempt(const std::string& givenHost, const std::string& noProxy) {
  if (givenHost.empty() || noProxy.empty()) return false;
  if (noProxy == "*") return true;
  std::string host = givenHost;
  if (host.size() > 1 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  in_addr ipv4{};
  in6_addr ipv6{};
  const int family = ::inet_pton(AF_INET, host.c_str(), &ipv4) == 1    ? AF_INET
                     : ::inet_pton(AF_INET6, host.c_str(), &ipv6) == 1 ? AF_INET6
                                                                       : AF_UNSPEC;
  std::string_view name = host;
  if (family == AF_UNSPEC && name.back() == '.') name.remove_suffix(1);
  std::string_view rest = noProxy;
  while (!rest.empty()) {
    while (!rest.empty() && (isBlank(rest.front()) || rest.front() == ',')) rest.remove_prefix(1);
    size_t end = 0;
    while (end < rest.size() && !isBlank(rest[end]) && rest[end] != ',') ++end;
    const std::string_view entry = rest.substr(0, end);
    rest.remove_prefix(end);
    if (entry.empty()) continue;
    if (family == AF_UNSPEC ? underName(name, entry) : inNetwork(host, family, entry)) return true;
  }
  return false;
}

std::optional<EnvironmentProxy> EnvironmentProxy::forURL(const URL& url) {
  const std::string host = url.host();
  if (isLoopbackHost(host)) return std::nullopt;
  const std::optional<std::string> noProxy =
      environmentValue("no_proxy") ? environmentValue("no_proxy") : environmentValue("NO_PROXY");
  if (noProxy && isExempt(host, *noProxy)) return std::nullopt;
  const std::string scheme = asciiLowercase(url.scheme());
  std::vector<std::string> names{scheme + "_proxy"};
  if (scheme != "http") names.push_back(asciiUppercase(scheme) + "_PROXY");
  names.insert(names.end(), {"all_proxy", "ALL_PROXY"});
  for (const std::string& name : names) {
    if (std::optional<std::string> value = environmentValue(name))
      return EnvironmentProxy{name, *value, shownProxy(*value)};
  }
  return std::nullopt;
}

}  // namespace ns
