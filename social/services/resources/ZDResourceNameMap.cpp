// ZDResourceNameMap: element name to resource class, first match.
#include "social/services/resources/ZDResourceNameMap.h"

// Appends name and class pairs and searches them from the front, so adding a name a second time
// does not replace its first class.
void ZDResourceNameMap::addResource(std::string name, const ZDResourceClass& resourceClass) {
  entries_.emplace_back(std::move(name), &resourceClass);
}

const ZDResourceClass* ZDResourceNameMap::getTypeNamed(std::string_view name) const {
  for (const auto& [entryName, resourceClass] : entries_) {
    if (entryName == name) return resourceClass;
  }
  return nullptr;
}
