// ZDResourceClassRegistry: class objects by class name, filled at start-up.
#include "social/services/resources/ZDResourceClassRegistry.h"

#include "platform/ns/runloop/RunLoop.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/resources/ZDResourceClass.h"

ZDResourceClassRegistry& ZDResourceClassRegistry::sharedInstance() {
  static ZDResourceClassRegistry registry;
  return registry;
}

bool ZDResourceClassRegistry::registerClass(const ZDResourceClass& resourceClass) {
  if (!ns::RunLoop::isMainThread()) {
    ZDLog("ZDResourceClassRegistry: %s was not registered: classes are registered on the main thread",
          resourceClass.className().c_str());
    return false;
  }
  if (const ZDResourceClass* registered = lookUp(resourceClass.className()))
    return registered == &resourceClass;
  if (readOffMainThread_.load()) {
    ZDLog(
        "ZDResourceClassRegistry: %s was not registered: another thread reads the registry, which is "
        "filled at start-up",
        resourceClass.className().c_str());
    return false;
  }
  classes_.push_back(&resourceClass);
  return true;
}

const ZDResourceClass* ZDResourceClassRegistry::findClass(std::string_view className) const {
  if (!readOffMainThread_.load(std::memory_order_relaxed) && !ns::RunLoop::isMainThread())
    readOffMainThread_ = true;
  return lookUp(className);
}

const ZDResourceClass* ZDResourceClassRegistry::lookUp(std::string_view className) const {
  for (const ZDResourceClass* resourceClass : classes_) {
    if (resourceClass->className() == className) return resourceClass;
  }
  return nullptr;
}
