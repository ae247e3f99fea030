// Layouts by name and the builder of their objects.
#include "platform/ui/interface/InterfaceFiles.h"

#include <map>

#include "platform/ns/objects/Weak.h"
#include "platform/plat/system/Log.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceDecodable.h"
#include "platform/ui/views/View.h"

namespace ui {
namespace {

// The map is created on first use, so a layout can be registered during static initialisation in
// another source file without depending on the order of initialisation.
std::map<std::string, InterfaceLayout>& layouts() {
  static std::map<std::string, InterfaceLayout> registered;
  return registered;
}

// What the builder has made: every object in order, and those with an identifier by it.
struct Built {
  // Holds a strong reference to each object until build() returns, which keeps the bare pointers
  // in `named` valid while connections are made. A parent comes before its subviews.
  std::vector<ns::Ref<ns::Object>> all;
  // When two objects share an identifier, the later one made takes the name and connections go to
  // it.
  std::map<std::string, ns::Object*> named;
};

void setProperty(ns::Object& object, const ClassDescription& description, const std::string& key,
                 const ns::Value& value) {
  const ClassDescription::Property* property = ClassRegistry::findProperty(description, key);
  if (property == nullptr) {
    plat::Log("ui: %s has no property \"%s\"", description.name.c_str(), key.c_str());
  } else if (!(*property)(object, value)) {
    plat::Log("ui: %s's property \"%s\" cannot take that value", description.name.c_str(), key.c_str());
  }
}

// Makes the object and its subviews; null when its class cannot be made.
ns::Ref<ns::Object> make(const InterfaceObjectLayout& layout, Built& built) {
  // A class that cannot be made has been logged by the registry. Returning here also leaves out
  // its whole subtree, as the children are made further down.
  ns::Ref<ns::Object> object = ClassRegistry::make(layout.className);
  if (!object) return nullptr;
  // Can be dereferenced because the registry has just made an object under this very name.
  const ClassDescription& description = *ClassRegistry::lookUp(layout.className);
  for (const auto& [key, value] : layout.properties) setProperty(*object, description, key, value);
  built.all.push_back(object);
  if (!layout.identifier.empty()) built.named[layout.identifier] = object.get();
  auto* view = dynamic_cast<View*>(object.get());
  for (const InterfaceObjectLayout& child : layout.subviews) {
    ns::Ref<ns::Object> made = make(child, built);
    if (!made) continue;
    auto* subview = dynamic_cast<View*>(made.get());
    // A child refused here stays in `built`: it can still be connected by its identifier and hears
    // the decoding hooks. It is released when the build ends unless a connection holds it.
    if (view == nullptr || subview == nullptr) {
      plat::Log("ui: %s cannot hold %s as a subview", layout.className.c_str(), child.className.c_str());
      continue;
    }
    view->addSubview(ns::Ref<View>(subview));
  }
  return object;
}

// The owner's name is tested first, so an object with that identifier could not be reached. A null
// owner gives the same null as an unknown name.
ns::Object* resolve(const std::string& name, const Built& built, ns::Object* owner) {
  if (name == InterfaceFiles::kOwner) return owner;
  auto found = built.named.find(name);
  return found == built.named.end() ? nullptr : found->second;
}

void connectOutlet(const InterfaceOutlet& outlet, const Built& built, ns::Object* owner) {
  ns::Object* object = resolve(outlet.object, built, owner);
  ns::Object* target = resolve(outlet.target, built, owner);
  // Asks for the class of the object itself, not a class name from the layout, because the owner
  // was not made from the layout.
  const ClassDescription* description = object == nullptr ? nullptr : ClassRegistry::classOf(*object);
  const ClassDescription::Outlet* setter =
      description == nullptr ? nullptr : ClassRegistry::findOutlet(*description, outlet.outlet);
  // A missing target is refused here, so an outlet in a layout can connect but never clear.
  if (setter == nullptr || target == nullptr) {
    plat::Log("ui: no outlet \"%s\" from \"%s\" to \"%s\"", outlet.outlet.c_str(), outlet.object.c_str(),
              outlet.target.c_str());
    return;
  }
  (*setter)(*object, target);
}

void connectAction(const InterfaceAction& action, const Built& built, ns::Object* owner) {
  auto* control = dynamic_cast<Control*>(resolve(action.control, built, owner));
  ns::Object* target = resolve(action.target, built, owner);
  const ClassDescription* description = target == nullptr ? nullptr : ClassRegistry::classOf(*target);
  const ClassDescription::Action* run =
      description == nullptr ? nullptr : ClassRegistry::findAction(*description, action.action);
  // `run` is also null when the target or its class was not found, so this test covers every
  // failure.
  if (control == nullptr || run == nullptr) {
    plat::Log("ui: no action \"%s\" from \"%s\" to \"%s\"", action.action.c_str(), action.control.c_str(),
              action.target.c_str());
    return;
  }
  // The control may outlive the target, and a strong reference could tie the two together in a
  // cycle when the target owns the control's view.
  ns::Weak<ns::Object> weakTarget(target);
  // The action is copied out of the registry, so it still works if the class is later replaced or
  // unregistered.
  control->addAction(
      [weakTarget, run = *run](Control& sender, unsigned) {
        // The lock keeps the target alive while its action runs; once the target is gone, the
        // event does nothing.
        if (ns::Ref<ns::Object> strong = weakTarget.lock()) run(*strong, sender);
      },
      action.events);
}

}  // namespace

void InterfaceFiles::registerLayout(const std::string& name, InterfaceLayout layout) {
  layouts()[name] = std::move(layout);
}

void InterfaceFiles::unregisterLayout(const std::string& name) { layouts().erase(name); }

bool InterfaceFiles::exists(const std::string& name) { return layouts().contains(name); }

std::optional<std::vector<ns::Ref<ns::Object>>> InterfaceFiles::instantiate(const std::string& name,
                                                                           ns::Object* owner) {
  // An unknown name gives nullopt, while a known layout whose objects all fail gives an empty
  // list.
  auto found = layouts().find(name);
  if (found == layouts().end()) return std::nullopt;
  // A copy: building may run code that registers layouts.
  const InterfaceLayout layout = found->second;
  return build(layout, owner);
}

// All objects are made before any connection, so an outlet or action may name an object that the
// layout lists later.
std::vector<ns::Ref<ns::Object>> InterfaceFiles::build(const InterfaceLayout& layout, ns::Object* owner) {
  Built built;
  std::vector<ns::Ref<ns::Object>> topLevel;
  for (const InterfaceObjectLayout& object : layout.objects) {
    if (ns::Ref<ns::Object> made = make(object, built)) topLevel.push_back(std::move(made));
  }
  for (const InterfaceOutlet& outlet : layout.outlets) connectOutlet(outlet, built, owner);
  for (const InterfaceAction& action : layout.actions) connectAction(action, built, owner);
  // Two separate passes: in awakeFromNib an object can count on every other one having heard
  // decoded().
  for (const ns::Ref<ns::Object>& object : built.all) {
    if (auto* decodable = dynamic_cast<InterfaceDecodable*>(object.get())) decodable->decoded();
  }
  for (const ns::Ref<ns::Object>& object : built.all) {
    if (auto* decodable = dynamic_cast<InterfaceDecodable*>(object.get())) decodable->awakeFromNib();
  }
  // Only top-level objects are returned. Subviews live on through their parents, and the builder's
  // own references end here.
  return topLevel;
}

}  // namespace ui
