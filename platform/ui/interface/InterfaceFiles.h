// ui::InterfaceFiles: the layouts of interface files by name (the platform's nibs in the bundle),
// and the builder that makes an owner's objects from one.
//
// A layout lists top-level objects, each by a registered class name (ClassRegistry) with properties
// in order and, for views, subviews; then outlets (an object's named outlet set to another object)
// and actions (a control's events sending a named action to a target). Objects are named in
// connections by their identifier; "owner" names the object the file is loaded for (the platform's
// file's owner).
//
// Building (instantiate): every object is made and its properties set, subviews added in order;
// then the outlets and actions are connected; then every object hears decoded, then awakeFromNib
// (InterfaceDecodable), in the order the objects are listed, depth first. An unknown class, property,
// outlet or action is logged and left out; the rest of the file still builds. Action targets are not
// retained (a control sends nothing once its target is gone).
//
// Process-wide registry, filled by each subsystem's registration function; main thread only.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

namespace ui {

struct InterfaceObjectLayout {
  // The name connections use; may be empty.
  std::string identifier;
  std::string className;
  std::vector<std::pair<std::string, ns::Value>> properties;
  std::vector<InterfaceObjectLayout> subviews;
};

struct InterfaceOutlet {
  std::string object;  // identifier, or "owner"
  std::string outlet;
  std::string target;  // identifier, or "owner"
};

struct InterfaceAction {
  std::string control;  // identifier of a control
  unsigned events = 0;  // control events (ui::ControlEvents)
  std::string target;   // identifier, or "owner"
  std::string action;
};

struct InterfaceLayout {
  std::vector<InterfaceObjectLayout> objects;
  std::vector<InterfaceOutlet> outlets;
  std::vector<InterfaceAction> actions;
};

class InterfaceFiles {
 public:
  static constexpr const char* kOwner = "owner";

  static void registerLayout(const std::string& name, InterfaceLayout layout);
  static void unregisterLayout(const std::string& name);
  static bool exists(const std::string& name);

  // The top-level objects of the named layout, built for the owner (which may be null); nothing when
  // no layout has that name.
  static std::optional<std::vector<ns::Ref<ns::Object>>> instantiate(const std::string& name, ns::Object* owner);
  // The same for a layout at hand.
  static std::vector<ns::Ref<ns::Object>> build(const InterfaceLayout& layout, ns::Object* owner);
};

}  // namespace ui
