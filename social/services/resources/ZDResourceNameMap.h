// ZDResourceNameMap: a service's table from XML element names to resource classes. Maps are per
// service, so one element name may stand for different classes in different services. Lookups are
// linear, the first match wins. A service fills its map when it starts, on the main thread; from
// then on the map is only read, by the reader on any thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "social/foundation/common/ZDSmartObject.h"

class ZDResourceClass;

class ZDResourceNameMap : public ZDSmartObject {
 public:
  // Appends the pair; resourceClass must outlive the map (class objects live for the process).
  void addResource(std::string name, const ZDResourceClass& resourceClass);
  // The class of the first pair with that name, or null.
  const ZDResourceClass* getTypeNamed(std::string_view name) const;
  // The pairs in the order they were added.
  const std::vector<std::pair<std::string, const ZDResourceClass*>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, const ZDResourceClass*>> entries_;
};
