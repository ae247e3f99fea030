// ZDResourceClassRegistry: class objects by class name, filled at start-up.
#include "social/services/resources/ZDResourceClassRegistry.h"

#include "platform/ns/runloop/RunLoop.h"
#include "social/foundation/common/ZDLog.h"
#include "social/services/resources/ZDResourceClass.h"

// Keeps class objects in a list searched by name, and stops accepting new ones once a thread other
// than the main one has looked something up. Registration and lookup take the same mutex and share
// lookUp, which relies on the caller holding it. A class must therefore be registered before
// another thread reads its first reply, since that reading already searches here.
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
  {
    std::lock_guard lock(mutex_);
    // This comes before the test of the flag, so registering the same object again still answers
    // true after the registry has closed. Another object under a taken name gets false without a
    // log line.
    if (const ZDResourceClass* registered = lookUp(resourceClass.className()))
      return registered == &resourceClass;
    if (!readOffMainThread_) {
      classes_.push_back(&resourceClass);
      return true;
    }
  }
  ZDLog(
      "ZDResourceClassRegistry: %s was not registered: another thread reads the registry, which is "
      "filled at start-up",
      resourceClass.className().c_str());
  return false;
}

const ZDResourceClass* ZDResourceClassRegistry::findClass(std::string_view className) const {
  const bool onMainThread = ns::RunLoop::isMainThread();
  std::lock_guard lock(mutex_);
  // The flag is set even when the name is not found, because a class added later would contradict
  // the answer that thread already had.
  if (!onMainThread) readOffMainThread_ = true;
  return lookUp(className);
}

const ZDResourceClass* ZDResourceClassRegistry::lookUp(std::string_view className) const {
  for (const ZDResourceClass* resourceClass : classes_) {
    if (resourceClass->className() == className) return resourceClass;
  }
  return nullptr;
}
