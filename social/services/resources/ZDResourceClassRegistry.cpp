// ZDResourceClassRegistry: class objects by class name.
#include "social/services/resources/ZDResourceClassRegistry.h"

#include "social/services/resources/ZDResourceClass.h"

ZDResourceClassRegistry& ZDResourceClassRegistry::sharedInstance() {
  static ZDResourceClassRegistry registry;
  return registry;
}

void ZDResourceClassRegistry::registerClass(const ZDResourceClass& resourceClass) {
  if (findClass(resourceClass.className()) == nullptr) classes_.push_back(&resourceClass);
}

const ZDResourceClass* ZDResourceClassRegistry::findClass(std::string_view className) const {
  for (const ZDResourceClass* resourceClass : classes_) {
    if (resourceClass->className() == className) return resourceClass;
  }
  return nullptr;
}
