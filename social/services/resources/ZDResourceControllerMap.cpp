// ZDResourceControllerMap: resource class to cell controller name, by class identity.
#include "social/services/resources/ZDResourceControllerMap.h"

// Keeps pairs in the order they were added and compares class objects by address, so a class added
// twice keeps answering with its first name.
void ZDResourceControllerMap::addResource(const ZDResourceClass& resourceClass, std::string controllerName) {
  entries_.emplace_back(&resourceClass, std::move(controllerName));
}

std::optional<std::string> ZDResourceControllerMap::getControllerName(const ZDResourceClass& resourceClass) const {
  for (const auto& [entryClass, name] : entries_) {
    if (entryClass == &resourceClass) return name;
  }
  return std::nullopt;
}
