// plat::lookUpName: the addresses a host name stands for, as the system's resolver (getaddrinfo)
// gives them, and when it gives none, why: a name server said the name does not exist, or no
// answer came (the name server is out of reach or silent, or the machine has no network). Blocks as
// long as the resolver waits for its name servers. Thread-safe.
#pragma once

#include <string>
#include <vector>

namespace plat {

// Why a look-up gave no address.
enum class NameLookupFailure {
  None,        // it gave addresses
  NoSuchName,  // a name server answered that the name does not exist (or has no address)
  NoAnswer,    // no name server answered: it is out of reach, silent, or refused to answer
};

struct NameLookup {
  // Numeric addresses ("127.0.0.1", "::1"), in the resolver's order; empty when the look-up failed.
  std::vector<std::string> addresses;
  NameLookupFailure failure = NameLookupFailure::None;
};

// Looks the name up (any address family).
NameLookup lookUpName(const std::string& host);

// The failure for getaddrinfo's result (0 for success).
NameLookupFailure nameLookupFailureOf(int getaddrinfoResult);

}  // namespace plat
