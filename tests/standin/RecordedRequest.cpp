// Lookups on a recorded request.
#include "tests/standin/RecordedRequest.h"

#include <algorithm>
#include <cctype>

namespace standin {

namespace {

bool equalIgnoringCase(std::string_view left, std::string_view right) {
  return std::ranges::equal(
      left, right, [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (auto const& [headerName, value] : headers) {
    if (equalIgnoringCase(headerName, name)) return value;
  }
  return std::nullopt;
}

std::optional<std::string> RecordedRequest::parameter(std::string_view name) const {
  for (auto const& [parameterName, value] : parameters) {
    if (parameterName == name) return value;
  }
  return std::nullopt;
}

}  // namespace standin
