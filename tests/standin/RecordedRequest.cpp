// Lookups on a recorded request.
#include "tests/standin/RecordedRequest.h"

#include "platform/ns/strings/AsciiText.h"

namespace standin {

// Finds values by scanning a request's lists from the front, so a repeated name gives its earliest
// value.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (auto const& [headerName, value] : headers) {
    if (ns::equalsIgnoringCase(headerName, name)) return value;
  }
  return std::nullopt;
}

// Unlike header names, parameter names must match in case too.
std::optional<std::string> RecordedRequest::parameter(std::string_view name) const {
  for (auto const& [parameterName, value] : parameters) {
    if (parameterName == name) return value;
  }
  return std::nullopt;
}

}  // namespace standin
