// ns::URLCredential: a user name and password that answers an authentication challenge for one
// connection (the platform's credential with no persistence: it is never stored). Held by value.
#pragma once

#include <string>

namespace ns {

struct URLCredential {
  std::string user;
  std::string password;
};

}  // namespace ns
