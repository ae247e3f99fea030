// ui::ClassRegistry: the interface classes known by name (views, cells, controllers and the other
// objects an interface file may hold, and classes looked up at run time such as
// "UIPopoverController"). Each class is described once: how to make one, the class it derives from,
// and the properties, outlets and actions that data (an interface file) may name on it. Those three
// tables are the only names data can reach: a name that no class of the chain lists is refused with
// a log line, never looked up otherwise.
//
// Each subsystem fills the registry with one registration function at start-up
// (ui::registerInterfaceClasses for this layer's own classes). Process-wide; main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

namespace ui {

struct ClassDescription {
  // A new object of the class; empty when the class is not made by name.
  using Factory = std::function<ns::Ref<ns::Object>()>;
  // Whether the object is of the class or one derived from it.
  using Test = std::function<bool(const ns::Object&)>;
  // Sets a property from an interface value; false when the value is of the wrong kind.
  using Property = std::function<bool(ns::Object& object, const ns::Value& value)>;
  // Connects an outlet of the object to the target (null clears it).
  using Outlet = std::function<void(ns::Object& object, ns::Object* target)>;
  // Runs an action of the object (the target) for the sender.
  using Action = std::function<void(ns::Object& target, ns::Object& sender)>;

  std::string name;
  // The class it derives from; "" for a root class.
  std::string superclass;
  Factory make;
  Test isInstance;
  std::map<std::string, Property> properties;
  std::map<std::string, Outlet> outlets;
  std::map<std::string, Action> actions;
};

class ClassRegistry {
 public:
  // Registers (or replaces) the class T under the name: made with its default constructor when it
  // has one, recognised by dynamic_cast. Returns the description for adding properties, outlets and
  // actions.
  template <typename T>
  static ClassDescription& registerClass(const std::string& name, const std::string& superclass) {
    ClassDescription description;
    description.name = name;
    description.superclass = superclass;
    // Asked of `new` rather than std::is_default_constructible: the classes' destructors are not public.
    if constexpr (requires { new T(); }) {
      description.make = [] { return ns::Ref<ns::Object>(ns::make<T>()); };
    }
    description.isInstance = [](const ns::Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
    return registerDescription(std::move(description));
  }
  static ClassDescription& registerDescription(ClassDescription description);
  static void unregisterClass(const std::string& name);

  // The class of that name; null when none is registered.
  static const ClassDescription* lookUp(const std::string& name);
  // A new object of the named class; null (logged) when the class is unknown or not made by name.
  static ns::Ref<ns::Object> make(const std::string& name);
  // The most derived registered class the object belongs to; null when none.
  static const ClassDescription* classOf(const ns::Object& object);
  // Whether the class is the named one or derives from it.
  static bool isSubclass(const ClassDescription& description, const std::string& name);

  // The entry of that name on the class or the nearest class it derives from; null when none.
  static const ClassDescription::Property* findProperty(const ClassDescription& description, const std::string& key);
  static const ClassDescription::Outlet* findOutlet(const ClassDescription& description, const std::string& key);
  static const ClassDescription::Action* findAction(const ClassDescription& description, const std::string& key);

 private:
  static std::map<std::string, ClassDescription>& classes();
};

}  // namespace ui
