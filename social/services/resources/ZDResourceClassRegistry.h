// ZDResourceClassRegistry: the resource classes that code must find by class name because it cannot
// name them (the reader looks up "ZDServerNotification", which the UI framework defines). Each
// subsystem registers its classes once at start-up with its registration function. Main thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ZDResourceClass;

class ZDResourceClassRegistry {
 public:
  // The registry, created on first use.
  static ZDResourceClassRegistry& sharedInstance();

  ZDResourceClassRegistry(const ZDResourceClassRegistry&) = delete;
  ZDResourceClassRegistry& operator=(const ZDResourceClassRegistry&) = delete;

  // Registers the class under its class name; a name already registered keeps its first class.
  // resourceClass must live for the process.
  void registerClass(const ZDResourceClass& resourceClass);
  // The class registered under that name, or null.
  const ZDResourceClass* findClass(std::string_view className) const;

 private:
  ZDResourceClassRegistry() = default;

  std::vector<const ZDResourceClass*> classes_;
};
