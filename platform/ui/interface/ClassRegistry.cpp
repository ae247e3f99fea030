// Classes by name and the names data may use on them.
#include "platform/ui/interface/ClassRegistry.h"

#include "platform/plat/system/Log.h"

namespace ui {
namespace {

// The entry of the key in the chain of classes from `description` up; null when none has it.
template <typename Entry>
const Entry* findInChain(const ClassDescription& description, const std::string& key,
                         std::map<std::string, Entry> ClassDescription::*table) {
  // The chain is short; a bound guards against a class registered as its own ancestor.
  const ClassDescription* current = &description;
  for (int depth = 0; current != nullptr && depth < 64; ++depth) {
    // The starting class is searched first, so its entry hides an ancestor's entry of the same
    // key.
    const auto& entries = current->*table;
    if (auto found = entries.find(key); found != entries.end()) return &found->second;
    // An empty superclass name marks a root. A name that is not registered gives null too, so the
    // search ends there as it would at a root.
    current = current->superclass.empty() ? nullptr : ClassRegistry::lookUp(current->superclass);
  }
  return nullptr;
}

// Counts the classes on the chain, the given one included: a root gives 1, its direct subclass 2.
// A chain that loops stops at 64.
int depthOf(const ClassDescription& description) {
  int depth = 0;
  for (const ClassDescription* current = &description; current != nullptr && depth < 64; ++depth) {
    current = current->superclass.empty() ? nullptr : ClassRegistry::lookUp(current->superclass);
  }
  return depth;
}

}  // namespace

std::map<std::string, ClassDescription>& ClassRegistry::classes() {
  // Built on first use, so classes can be registered during static initialisation whatever the
  // order of the source files.
  static std::map<std::string, ClassDescription> registered;
  return registered;
}

ClassDescription& ClassRegistry::registerDescription(ClassDescription description) {
  // Copied out first, because the move below may leave the name in `description` empty.
  const std::string name = description.name;
  ClassDescription& stored = classes()[name];
  // Registering a name again overwrites the entry in place: pointers to the entry stay valid, but
  // pointers to its former properties, outlets or actions do not.
  stored = std::move(description);
  return stored;
}

// Pointers to the erased entry dangle from here on, and chains that pass through this name now end
// below it. An unknown name changes nothing.
void ClassRegistry::unregisterClass(const std::string& name) { classes().erase(name); }

// The result points into the map, whose nodes do not move when other classes are added.
const ClassDescription* ClassRegistry::lookUp(const std::string& name) {
  auto found = classes().find(name);
  return found == classes().end() ? nullptr : &found->second;
}

ns::Ref<ns::Object> ClassRegistry::make(const std::string& name) {
  const ClassDescription* description = lookUp(name);
  if (description == nullptr || !description->make) {
    plat::Log("ui: no class \"%s\" to make", name.c_str());
    return nullptr;
  }
  return description->make();
}

const ClassDescription* ClassRegistry::classOf(const ns::Object& object) {
  const ClassDescription* best = nullptr;
  int bestDepth = -1;
  for (const auto& [name, description] : classes()) {
    if (!description.isInstance || !description.isInstance(object)) continue;
    const int depth = depthOf(description);
    // An object can match both its own class and an ancestor, so the deepest match wins: of depths
    // 1, 2 and 3, the last. On a tie the first name in map order stays.
    if (depth > bestDepth) {
      best = &description;
      bestDepth = depth;
    }
  }
  return best;
}

bool ClassRegistry::isSubclass(const ClassDescription& description, const std::string& name) {
  const ClassDescription* current = &description;
  for (int depth = 0; current != nullptr && depth < 64; ++depth) {
    // Tested before moving up, so a class counts as a subclass of itself. An ancestor is found
    // only if it is registered.
    if (current->name == name) return true;
    current = current->superclass.empty() ? nullptr : lookUp(current->superclass);
  }
  return false;
}

const ClassDescription::Property* ClassRegistry::findProperty(const ClassDescription& description,
                                                              const std::string& key) {
  // The member pointer picks the table to search; outlets and actions share the same walk.
  return findInChain(description, key, &ClassDescription::properties);
}

const ClassDescription::Outlet* ClassRegistry::findOutlet(const ClassDescription& description, const std::string& key) {
  return findInChain(description, key, &ClassDescription::outlets);
}

const ClassDescription::Action* ClassRegistry::findAction(const ClassDescription& description, const std::string& key) {
  return findInChain(description, key, &ClassDescription::actions);
}

}  // namespace ui
