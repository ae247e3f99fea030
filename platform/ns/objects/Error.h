// ns::Error: a failure the platform reports (the platform's error object): a domain naming the
// family of codes, the code, and a sentence for people. Held by value.
#pragma once

#include <string>

namespace ns {

struct Error {
  std::string domain;
  int code = 0;
  std::string localizedDescription;

  bool operator==(const Error&) const = default;
};

}  // namespace ns
