// Name look-ups through getaddrinfo.
#include "platform/plat/net/NameLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace plat {

NameLookupFailure nameLookupFailureOf(int getaddrinfoResult) {
  switch (getaddrinfoResult) {
    case 0:
      return NameLookupFailure::None;
    // The name server's answer: no such name, or a name without an address.
    case EAI_NONAME:
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
      return NameLookupFailure::NoSuchName;
    // EAI_AGAIN: no answer in time (or none could be sent); EAI_FAIL: the name server refused to
    // answer. Neither says anything about the name.
    default:
      return NameLookupFailure::NoAnswer;
  }
}

NameLookup lookUpName(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  NameLookup lookup;
  const int result = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
  lookup.failure = nameLookupFailureOf(result);
  if (result != 0) return lookup;
  for (addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw =
        entry->ai_family == AF_INET
            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr)
            : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr);
    if (inet_ntop(entry->ai_family, raw, text, sizeof text) != nullptr) lookup.addresses.emplace_back(text);
  }
  ::freeaddrinfo(found);
  if (lookup.addresses.empty()) lookup.failure = NameLookupFailure::NoSuchName;
  return lookup;
}

}  // namespace plat
