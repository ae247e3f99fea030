// ZDControllerLoader: the client's factory of pages by short name. A page "X" is the class
// "<prefix>XController", with the game's override prefix tried first; classes are found in a
// registry that each layer fills at start-up with the pages it supplies. The asset file suffix and
// its override are kept for the pages' drawn resources. Main thread.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "ns/Ref.h"
#include "ui/ViewController.h"

class ZDControllerLoader {
 public:
  using Factory = std::function<ns::Ref<ui::ViewController>()>;

  // A new page controller for the short page name, or null (with a log line) when no class of
  // that name is registered.
  static ns::Ref<ui::ViewController> load(const std::string& pageName);

  // Registers (or replaces) the class by its full name, such as "ZDRootController".
  static void registerController(const std::string& className, Factory factory);
  static void unregisterController(const std::string& className);

  // The class-name prefix ("ZD" by default) and the game's override prefix (none clears it).
  static void setClassNamePrefix(std::string prefix);
  static void setOverrideClassNamePrefix(std::optional<std::string> prefix);
  static const std::string& classNamePrefix();
  static const std::optional<std::string>& overrideClassNamePrefix();
  // The asset file suffix ("" until the client sets it) and the game's override (none clears it).
  static void setAssetFileSuffix(std::string suffix);
  static void setOverrideAssetFileSuffix(std::optional<std::string> suffix);
  static const std::string& assetFileSuffix();
  static const std::optional<std::string>& overrideAssetFileSuffix();

 private:
  static std::map<std::string, Factory>& classes();
};
