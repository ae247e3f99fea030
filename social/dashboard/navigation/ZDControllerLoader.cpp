// Pages, views and cells by short name.
#include "social/dashboard/navigation/ZDControllerLoader.h"

#include <utility>
#include <vector>

#include "platform/ui/interface/ClassRegistry.h"
#include "platform/ui/interface/InterfaceFiles.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDLog.h"

namespace {

// Builds pages, views and cells from a short name by trying candidate names in a fixed order and
// taking the first that works. The prefixes, suffixes and page factories are shared state behind
// the static methods, so they must be in place before a load that depends on them. Each public
// load uses the screen class of the moment or one passed in, tries the override names before the
// client's own, and leaves the file and class lookups to the tryLoad helpers.
constexpr double kLargeScreenMinimumCellHeight = 60.0;

struct LoaderNames {
  std::string classNamePrefix;
  std::string assetFileSuffix;
  std::optional<std::string> overrideClassNamePrefix;
  std::optional<std::string> overrideAssetFileSuffix;
};

// Built on first use, so a static initializer in another file can set a name without depending on
// initialization order.
LoaderNames& names() {
  static LoaderNames stored;
  return stored;
}

// Built on first use like names(), so pages can be registered from any start-up code.
std::map<std::string, ZDControllerLoader::Factory>& controllerClasses() {
  static std::map<std::string, ZDControllerLoader::Factory> registered;
  return registered;
}

// The page class prefix + name + "Controller" when registered.
std::optional<std::string> registeredControllerClass(const std::string& prefix, const std::string& name) {
  // With prefix "ZD" and name "Root" this gives "ZDRootController", which must match the
  // registered name exactly.
  std::string className = prefix + name + "Controller";
  if (!controllerClasses().contains(className)) return std::nullopt;
  return className;
}

// A suffix and the class prefix that goes with it.
struct NamePair {
  // Suffix first, then prefix: both are strings, so a swapped pair would still compile and look up
  // the wrong names.
  std::string suffix;
  std::string prefix;
};

// The game's pair first when it set both, then the client's own.
std::vector<NamePair> controllerPairs() {
  std::vector<NamePair> pairs;
  // One override alone adds no pair, so pages and cells then use the client's names only. Views
  // differ: loadView needs just the suffix override and getViewClass just the prefix override.
  if (names().overrideClassNamePrefix && names().overrideAssetFileSuffix) {
    pairs.push_back({*names().overrideAssetFileSuffix, *names().overrideClassNamePrefix});
  }
  pairs.push_back({names().assetFileSuffix, names().classNamePrefix});
  return pairs;
}

// The first top-level object of kind T in the named interface file; null when the file is missing
// or holds none.
template <typename T>
ns::Ref<T> loadFromInterfaceFile(const std::string& name, ns::Object* owner) {
  std::optional<std::vector<ns::Ref<ns::Object>>> objects = ui::InterfaceFiles::instantiate(name, owner);
  if (!objects) return nullptr;
  // The order in the file decides: once an object of the kind is found, later ones are ignored.
  for (const ns::Ref<ns::Object>& object : *objects) {
    if (auto* found = dynamic_cast<T*>(object.get())) return ns::Ref<T>(found);
  }
  return nullptr;
}

ns::Ref<ui::ViewController> tryLoadController(const std::string& name, ns::Object* owner, const NamePair& pair,
                                              ZDScreenClass screen) {
  std::vector<std::string> files;
  // A large screen takes the IPad variant and skips the landscape one, even when landscape is set
  // too. With name "Root" and suffix "_a" it tries "RootControllerIPad_a", then
  // "RootController_a".
  if (screen.largeScreen) {
    files.push_back(name + "ControllerIPad" + pair.suffix);
  } else if (screen.landscape) {
    files.push_back(name + "ControllerLandscape" + pair.suffix);
  }
  files.push_back(name + "Controller" + pair.suffix);
  for (const std::string& file : files) {
    if (auto controller = loadFromInterfaceFile<ui::ViewController>(file, owner)) return controller;
  }
  // Reached only when no file of this pair gave a page, so a file wins over a class of the same
  // pair.
  if (std::optional<std::string> className = registeredControllerClass(pair.prefix, name)) {
    // The key was found just above, so at() does not throw. A null from the factory counts as a
    // miss, and load goes on to the next pair.
    return controllerClasses().at(*className)();
  }
  return nullptr;
}

ns::Ref<ui::View> tryLoadView(const std::string& name, ns::Object* owner, const std::string& suffix,
                              ZDScreenClass screen) {
  std::vector<std::string> files;
  // Two separate tests, unlike pages and cells: a large screen in landscape tries "XIPad", then
  // "XLandscape", then plain "X", each with the suffix.
  if (screen.largeScreen) files.push_back(name + "IPad" + suffix);
  if (screen.landscape) files.push_back(name + "Landscape" + suffix);
  files.push_back(name + suffix);
  for (const std::string& file : files) {
    if (auto view = loadFromInterfaceFile<ui::View>(file, owner)) return view;
  }
  return nullptr;
}

ns::Ref<ui::TableViewCell> tryLoadCell(const std::string& name, ns::Object* owner, const NamePair& pair,
                                       ZDScreenClass screen) {
  std::vector<std::string> files;
  // For cells the variant stands before the word "Cell" ("XIPadCell"), while for pages it follows
  // "Controller" ("XControllerIPad"). Files named the other way round are not found.
  if (screen.largeScreen) {
    files.push_back(name + "IPadCell" + pair.suffix);
  } else if (screen.landscape) {
    files.push_back(name + "LandscapeCell" + pair.suffix);
  }
  files.push_back(name + "Cell" + pair.suffix);
  for (const std::string& file : files) {
    if (auto cell = loadFromInterfaceFile<ui::TableViewCell>(file, owner)) return cell;
  }
  const std::string className = pair.prefix + name + "Cell";
  // An unregistered class is an ordinary miss here, which lets loadCell try the next pair.
  if (ui::ClassRegistry::lookUp(className) == nullptr) return nullptr;
  ns::Ref<ns::Object> made = ui::ClassRegistry::make(className);
  auto* cell = dynamic_cast<ui::TableViewCell*>(made.get());
  // A class of the right name that does not make a table cell is a miss as well.
  if (cell == nullptr) return nullptr;
  // Taking the name and owner is optional: a cell without ZDLoadableCell is returned as made. The
  // short name is passed without prefix or "Cell", and before the owner.
  if (auto* loadable = dynamic_cast<ZDLoadableCell*>(cell)) {
    loadable->initWithShortName(name);
    loadable->setOwner(owner);
  }
  return ns::Ref<ui::TableViewCell>(cell);
}

void applyParameters(ui::ViewController& controller, const ns::Dictionary& params) {
  // Without a class description every key counts as unknown and is logged, and the page keeps its
  // defaults.
  const ui::ClassDescription* description = ui::ClassRegistry::classOf(controller);
  for (const auto& [key, value] : params) {
    const ui::ClassDescription::Property* setter =
        description != nullptr ? ui::ClassRegistry::findProperty(*description, key) : nullptr;
    // Two different misses: no property of that name, or a setter that returned false for the
    // value. Neither stops the loop, so the remaining keys are still applied.
    if (setter == nullptr) {
      ZDLog("ControllerLoader received unknown key %s = %s", key.c_str(), value.stringValue().c_str());
    } else if (!(*setter)(controller, value)) {
      ZDLog("ControllerLoader could not set key %s = %s", key.c_str(), value.stringValue().c_str());
    }
  }
}

}  // namespace

// Reads the facade on each call, so a load after a rotation can choose other files than the one
// before it.
ZDScreenClass ZDScreenClass::current() { return {ZuraDuzav::isLargeScreen(), ZuraDuzav::isInLandscapeMode()}; }

ns::Ref<ui::ViewController> ZDControllerLoader::load(const std::string& name, ns::Object* owner) {
  return load(name, owner, ZDScreenClass::current());
}

ns::Ref<ui::ViewController> ZDControllerLoader::load(const std::string& name, ns::Object* owner,
                                                     ZDScreenClass screen) {
  // Each pair is tried in full, files and class, before the next. A page class of the override
  // pair therefore wins over an interface file of the client's own.
  for (const NamePair& pair : controllerPairs()) {
    if (auto controller = tryLoadController(name, owner, pair, screen)) return controller;
  }
  return nullptr;
}

ns::Ref<ui::ViewController> ZDControllerLoader::loadWithParamsDictionary(const std::string& name,
                                                                         const ns::Dictionary& params,
                                                                         ns::Object* owner) {
  return loadWithParamsDictionary(name, params, owner, ZDScreenClass::current());
}

ns::Ref<ui::ViewController> ZDControllerLoader::loadWithParamsDictionary(const std::string& name,
                                                                         const ns::Dictionary& params,
                                                                         ns::Object* owner, ZDScreenClass screen) {
  // The page is complete before it sees a parameter, so a factory cannot rely on them; the values
  // arrive afterwards and replace what it set.
  ns::Ref<ui::ViewController> controller = load(name, owner, screen);
  if (!controller) return nullptr;
  if (auto* custom = dynamic_cast<ZDCustomLoader*>(controller.get())) {
    custom->customLoader(params);
  } else {
    applyParameters(*controller, params);
  }
  return controller;
}

ns::Ref<ui::View> ZDControllerLoader::loadView(const std::string& name, ns::Object* owner) {
  return loadView(name, owner, ZDScreenClass::current());
}

ns::Ref<ui::View> ZDControllerLoader::loadView(const std::string& name, ns::Object* owner, ZDScreenClass screen) {
  // Views have no class fallback, so no prefix is needed here. When the override suffix yields
  // nothing, the client's suffix is tried with the same screen variants.
  if (names().overrideAssetFileSuffix) {
    if (auto view = tryLoadView(name, owner, *names().overrideAssetFileSuffix, screen)) return view;
  }
  return tryLoadView(name, owner, names().assetFileSuffix, screen);
}

ns::Ref<ui::TableViewCell> ZDControllerLoader::loadCell(const std::string& name, ns::Object* owner) {
  return loadCell(name, owner, ZDScreenClass::current());
}

ns::Ref<ui::TableViewCell> ZDControllerLoader::loadCell(const std::string& name, ns::Object* owner,
                                                       ZDScreenClass screen) {
  ns::Ref<ui::TableViewCell> cell;
  for (const NamePair& pair : controllerPairs()) {
    cell = tryLoadCell(name, owner, pair, screen);
    if (cell) break;
  }
  // Applies to cells from files and from classes alike. A height of 44 becomes 60, while 60 or 72
  // stays; origin and width are kept.
  if (cell && screen.largeScreen) {
    ui::Rect frame = cell->frame();
    if (frame.size.height < kLargeScreenMinimumCellHeight) {
      frame.size.height = kLargeScreenMinimumCellHeight;
      cell->setFrame(frame);
    }
  }
  return cell;
}

std::optional<std::string> ZDControllerLoader::getControllerClass(const std::string& name) {
  // Looks at registered classes only. A page that exists just as an interface file gives none, and
  // load may still prefer a file to the class named here.
  for (const NamePair& pair : controllerPairs()) {
    if (auto found = registeredControllerClass(pair.prefix, name)) return found;
  }
  return std::nullopt;
}

std::optional<std::string> ZDControllerLoader::getViewClass(const std::string& name) {
  // The client's prefix is wrapped in an optional so that both entries share one type; an unset
  // override is then skipped.
  for (const std::optional<std::string>& prefix :
       {names().overrideClassNamePrefix, std::optional<std::string>(names().classNamePrefix)}) {
    if (!prefix) continue;
    std::string className = *prefix + name + "View";
    if (ui::ClassRegistry::lookUp(className) != nullptr) return className;
  }
  return std::nullopt;
}

// The name must be in full, prefix and "Controller" included, because load looks up exactly that
// string.
void ZDControllerLoader::registerController(const std::string& className, Factory factory) {
  controllerClasses()[className] = std::move(factory);
}

// Erasing a name that was not registered does nothing.
void ZDControllerLoader::unregisterController(const std::string& className) { controllerClasses().erase(className); }

// Takes effect from the next load, since the names are read afresh each time; pages already made
// are not touched.
void ZDControllerLoader::setClassNamePrefix(std::string prefix) { names().classNamePrefix = std::move(prefix); }

void ZDControllerLoader::setOverrideClassNamePrefix(std::optional<std::string> prefix) {
  names().overrideClassNamePrefix = std::move(prefix);
}

// Returns a reference to the stored string, so a caller that keeps it sees later changes; copy it
// to hold on to the old value.
const std::string& ZDControllerLoader::classNamePrefix() { return names().classNamePrefix; }

const std::optional<std::string>& ZDControllerLoader::overrideClassNamePrefix() {
  return names().overrideClassNamePrefix;
}

void ZDControllerLoader::setAssetFileSuffix(std::string suffix) { names().assetFileSuffix = std::move(suffix); }

// An override of "" still counts as set and is tried first; nullopt is what removes it.
void ZDControllerLoader::setOverrideAssetFileSuffix(std::optional<std::string> suffix) {
  names().overrideAssetFileSuffix = std::move(suffix);
}

const std::string& ZDControllerLoader::assetFileSuffix() { return names().assetFileSuffix; }

const std::optional<std::string>& ZDControllerLoader::overrideAssetFileSuffix() {
  return names().overrideAssetFileSuffix;
}
