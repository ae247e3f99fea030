// Pages by short name.
#include "ui/ZDControllerLoader.h"

#include "foundation/common/ZDLog.h"

namespace {

std::string& classNamePrefix() {
  static std::string prefix = "ZD";
  return prefix;
}

std::optional<std::string>& overrideClassNamePrefix() {
  static std::optional<std::string> prefix;
  return prefix;
}

}  // namespace

std::map<std::string, ZDControllerLoader::Factory>& ZDControllerLoader::classes() {
  static std::map<std::string, Factory> registered;
  return registered;
}

ns::Ref<ui::ViewController> ZDControllerLoader::load(const std::string& pageName) {
  for (const std::optional<std::string>& prefix : {overrideClassNamePrefix(), std::optional(classNamePrefix())}) {
    if (!prefix) continue;
    auto found = classes().find(*prefix + pageName + "Controller");
    if (found != classes().end()) return found->second();
  }
  ZDLog("No page controller for the page \"%s\"", pageName.c_str());
  return nullptr;
}

void ZDControllerLoader::registerController(const std::string& className, Factory factory) {
  classes()[className] = std::move(factory);
}

void ZDControllerLoader::unregisterController(const std::string& className) { classes().erase(className); }

void ZDControllerLoader::setClassNamePrefix(std::string prefix) { classNamePrefix() = std::move(prefix); }

void ZDControllerLoader::setOverrideClassNamePrefix(std::optional<std::string> prefix) {
  overrideClassNamePrefix() = std::move(prefix);
}
