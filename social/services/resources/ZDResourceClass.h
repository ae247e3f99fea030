// ZDResourceClass: the class object of a resource class: its name, its plain constructor and the
// class-level overridables the reader and the writer ask (element name, field map, service,
// discovered-resource notification). Each resource class defines one subclass of it (as a rule
// through ZDResourceClassOf) and keeps a single instance; name maps, field maps and the class
// registry refer to that instance, and identity of the instance is identity of the class. Class
// objects are used from any thread (the presence thread reads pushes).
// An overridable a class forgot reports "Controller '%s' forgot to override '%s'" through the
// assertion handler and answers its default.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZDResourceDataMap;
class ZDService;

class ZDResourceClass {
 public:
  explicit ZDResourceClass(std::string className) : className_(std::move(className)) {}
  ZDResourceClass(const ZDResourceClass&) = delete;
  ZDResourceClass& operator=(const ZDResourceClass&) = delete;
  virtual ~ZDResourceClass() = default;

  const std::string& className() const { return className_; }

  // A new instance made with the class's plain constructor. It need not be a resource: the reader
  // checks.
  virtual ns::Ref<ns::Object> createInstance() const = 0;

  // The XML element name of the class (+getResourceName); default "".
  virtual std::string getResourceName() const;
  // The class's field map (getDataMap), safe on any thread: maps are built one at a time, once.
  const ZDResourceDataMap& dataMap() const;
  // The service that serves the class (+getService), or null; default null.
  virtual ZDService* getService() const;
  // The notification posted when resources of the class are discovered, or nil for none
  // (+getResourceDiscoveredNotification); default "".
  virtual std::optional<std::string> getResourceDiscoveredNotification() const;

 protected:
  // The class's field map (+getDataMap), built on first use and kept; default an empty map. Called
  // through dataMap, which keeps two threads from building maps at once.
  virtual const ZDResourceDataMap& getDataMap() const;
  void reportMissingOverride(const char* method) const;

 private:
  std::string className_;
};

// The class object of Resource, made with its default constructor.
template <typename Resource>
class ZDResourceClassOf : public ZDResourceClass {
 public:
  using ZDResourceClass::ZDResourceClass;
  ns::Ref<ns::Object> createInstance() const override { return ns::make<Resource>(); }
};
