// ZDResourceClassRegistry: the resource classes that code must find by class name because it cannot
// name them (the reader looks up "ZDServerNotification", which the UI framework defines).
//
// Threads: each subsystem registers its classes at start-up, on the main thread, with its
// registration function; after that the registry is read from any thread (the presence thread reads
// pushes). A registration from another thread, or of a new class once another thread has read the
// registry, is refused with a log line. One lock orders every registration and every read, so a
// registration that meets a first read from another thread either comes before it (and is seen) or
// after it (and is refused): never both at once.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class ZDResourceClass;

class ZDResourceClassRegistry {
 public:
  // The client's registry, created on first use.
  static ZDResourceClassRegistry& sharedInstance();

  // An empty registry of its own (the client uses sharedInstance).
  ZDResourceClassRegistry() = default;
  ZDResourceClassRegistry(const ZDResourceClassRegistry&) = delete;
  ZDResourceClassRegistry& operator=(const ZDResourceClassRegistry&) = delete;

  // Main thread, start-up: registers the class under its class name and answers true; a name
  // already registered keeps its first class (true when it is this one). Refused (false, with a log
  // line) from another thread, or for a class not yet registered once another thread has read the
  // registry. resourceClass must live for the process.
  bool registerClass(const ZDResourceClass& resourceClass);
  // Any thread: the class registered under that name, or null.
  const ZDResourceClass* findClass(std::string_view className) const;

 private:
  // With mutex_ held.
  const ZDResourceClass* lookUp(std::string_view className) const;

  mutable std::mutex mutex_;
  std::vector<const ZDResourceClass*> classes_;
  // Set by the first read from a thread other than the main one; from then on nothing is added.
  mutable bool readOffMainThread_ = false;
};
