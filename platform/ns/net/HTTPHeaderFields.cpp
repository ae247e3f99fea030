// Header fields with case-insensitive names.
#include "platform/ns/net/HTTPHeaderFields.h"

#include <algorithm>

#include "platform/ns/strings/AsciiText.h"

namespace ns {

std::vector<HTTPHeaderFields::Field>::iterator HTTPHeaderFields::find(std::string_view name) {
  return std::find_if(fields_.begin(), fields_.end(),
                      [name](const Field& field) { return equalsIgnoringCase(field.first, name); });
}

std::optional<std::string> HTTPHeaderFields::valueForField(std::string_view name) const {
  auto found = std::find_if(fields_.begin(), fields_.end(),
                            [name](const Field& field) { return equalsIgnoringCase(field.first, name); });
  if (found == fields_.end()) return std::nullopt;
  return found->second;
}

void HTTPHeaderFields::setValue(std::optional<std::string> value, std::string_view name) {
  auto found = find(name);
  if (!value) {
    if (found != fields_.end()) fields_.erase(found);
    return;
  }
  if (found == fields_.end()) {
    fields_.emplace_back(std::string(name), std::move(*value));
  } else {
    found->second = std::move(*value);
  }
}

void HTTPHeaderFields::addValue(std::string_view value, std::string_view name) {
  auto found = find(name);
  if (found == fields_.end()) {
    fields_.emplace_back(std::string(name), std::string(value));
  } else {
    found->second += ',';
    found->second += value;
  }
}

}  // namespace ns
