// Pages by short name.
#include "ui/ZDControllerLoader.h"

#include "foundation/common/ZDLog.h"

namespace {

// Finds page controllers by building a class name from a prefix and the short page name, then
// running the factory registered under it. The prefixes, suffixes and registry live in
// function-level statics, built on first use, so layers can register pages at start-up in whatever
// order they run. Pages must be registered before load asks for them.
std::string& storedClassNamePrefix() {
  static std::string prefix = "ZD";
  return prefix;
}

std::optional<std::string>& storedOverrideClassNamePrefix() {
  static std::optional<std::string> prefix;
  return prefix;
}

std::string& storedAssetFileSuffix() {
  static std::string suffix;
  return suffix;
}

std::optional<std::string>& storedOverrideAssetFileSuffix() {
  static std::optional<std::string> suffix;
  return suffix;
}

}  // namespace

std::map<std::string, ZDControllerLoader::Factory>& ZDControllerLoader::classes() {
  static std::map<std::string, Factory> registered;
  return registered;
}

ns::Ref<ui::ViewController> ZDControllerLoader::load(const std::string& pageName) {
  // The order gives the override priority: with override "My", page "Root" tries
  // "MyRootController" and then "ZDRootController". A game can thus replace some pages and keep
  // the standard ones for the rest.
  for (const std::optional<std::string>& prefix :
       {storedOverrideClassNamePrefix(), std::optional(storedClassNamePrefix())}) {
    // Only the override can be absent; the standard prefix is wrapped just to share this loop.
    if (!prefix) continue;
    auto found = classes().find(*prefix + pageName + "Controller");
    // The factory runs on each load, so controllers are not reused between calls.
    if (found != classes().end()) return found->second();
  }
  ZDLog("No page controller for the page \"%s\"", pageName.c_str());
  return nullptr;
}

void ZDControllerLoader::registerController(const std::string& className, Factory factory) {
  // Assignment through the index replaces an earlier factory, where an insert would keep the old
  // one.
  classes()[className] = std::move(factory);
}

void ZDControllerLoader::unregisterController(const std::string& className) { classes().erase(className); }

void ZDControllerLoader::setClassNamePrefix(std::string prefix) {
  storedClassNamePrefix() = std::move(prefix);
}

void ZDControllerLoader::setOverrideClassNamePrefix(std::optional<std::string> prefix) {
  storedOverrideClassNamePrefix() = std::move(prefix);
}

const std::string& ZDControllerLoader::classNamePrefix() { return storedClassNamePrefix(); }

const std::optional<std::string>& ZDControllerLoader::overrideClassNamePrefix() {
  return storedOverrideClassNamePrefix();
}

void ZDControllerLoader::setAssetFileSuffix(std::string suffix) {
  storedAssetFileSuffix() = std::move(suffix);
}

void ZDControllerLoader::setOverrideAssetFileSuffix(std::optional<std::string> suffix) {
  storedOverrideAssetFileSuffix() = std::move(suffix);
}

const std::string& ZDControllerLoader::assetFileSuffix() { return storedAssetFileSuffix(); }

const std::optional<std::string>& ZDControllerLoader::overrideAssetFileSuffix() {
  return storedOverrideAssetFileSuffix();
}
