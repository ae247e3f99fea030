// ZDResourceControllerMap: a dashboard table's choice of cell controller per resource class. A
// class matches only itself, never a subclass; lookups are linear, the first match wins.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "social/foundation/common/ZDSmartObject.h"

class ZDResourceClass;

class ZDResourceControllerMap : public ZDSmartObject {
 public:
  // Appends the pair; resourceClass must outlive the map (class objects live for the process).
  void addResource(const ZDResourceClass& resourceClass, std::string controllerName);
  // The controller name of the first pair with that very class, or nil.
  std::optional<std::string> getControllerName(const ZDResourceClass& resourceClass) const;

 private:
  std::vector<std::pair<const ZDResourceClass*, std::string>> entries_;
};
