// ns::HTTPHeaderFields: the header fields of an HTTP request or response. Names compare without
// regard to case and keep the spelling they were first set with; fields keep their first-set order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ns {

class HTTPHeaderFields {
 public:
  using Field = std::pair<std::string, std::string>;

  // The field's value; nothing when it is absent.
  std::optional<std::string> valueForField(std::string_view name) const;
  // Sets the field's value, replacing any value it had; an empty optional removes the field.
  void setValue(std::optional<std::string> value, std::string_view name);
  // Appends to the field's value, joined by ",", or sets it when absent.
  void addValue(std::string_view value, std::string_view name);

  const std::vector<Field>& fields() const { return fields_; }
  bool empty() const { return fields_.empty(); }

 private:
  std::vector<Field>::iterator find(std::string_view name);

  std::vector<Field> fields_;
};

}  // namespace ns
