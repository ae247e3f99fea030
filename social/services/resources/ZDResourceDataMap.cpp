// ZDResourceDataMap: field lookup and the array form of nested lists.
#include "social/services/resources/ZDResourceDataMap.h"

// Finds a field by its element name and converts resource lists to and from the value form that
// setters take. The reader looks up each child here, wraps a nested list with toValue and passes
// it to the field's setter, and toResourceArray turns such a value back into a list. When two
// fields share a name, the first one wins.
const ZDResourceDataMap::FieldDescription* ZDResourceDataMap::getFieldDescription(std::string_view name) const {
  for (const FieldDescription& field : fields_) {
    if (field.elementName == name) return &field;
  }
  return nullptr;
}

ns::Value ZDResourceDataMap::toValue(const ZDResourceArray& resources) {
  ns::Array values;
  values.reserve(resources.size());
  for (const ns::Ref<ZDResource>& resource : resources) values.emplace_back(resource);
  return ns::Value(std::move(values));
}

ZDResourceArray ZDResourceDataMap::toResourceArray(const ns::Value& value) {
  ZDResourceArray resources;
  if (const ns::Array* values = value.array()) {
    for (const ns::Value& element : *values) {
      // An element that is not a ZDResource is left out, so the result can be shorter than the
      // array; a value that is no array gives an empty list.
      if (ns::Ref<ZDResource> resource = element.objectAs<ZDResource>()) resources.push_back(std::move(resource));
    }
  }
  return resources;
}
