// ns::Error: a failure the platform reports (the platform's error object): a domain naming the
// family of codes, the code, a sentence for people, and what else the domain tells of it by key.
// Held by value.
#pragma once

#include <map>
#include <string>

namespace ns {

struct Error {
  std::string domain;
  int code = 0;
  std::string localizedDescription;
  // The domain's further facts, by the keys it defines (URLError.h); empty for most errors.
  std::map<std::string, std::string> userInfo{};

  bool operator==(const Error&) const = default;
};

}  // namespace ns
