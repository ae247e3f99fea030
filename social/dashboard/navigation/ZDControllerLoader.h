// ZDControllerLoader: the client's factory of pages, views and table cells by short name. A page
// "X" is looked up first as an interface file (a layout of ui::InterfaceFiles) named from the short
// name, the screen class and an asset suffix, then as a class "<prefix>XController" from the
// registry each layer fills at start-up; the game's override prefix and suffix are tried before the
// client's own. Views come from interface files only; cells from interface files, then a class of
// ui::ClassRegistry. Nothing found gives null without a log line. Main thread.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ui/tables/TableViewCell.h"
#include "platform/ui/views/View.h"
#include "platform/ui/views/ViewController.h"

// The two device facts that choose interface-file variants.
struct ZDScreenClass {
  bool largeScreen = false;
  // Landscape dashboard; always true on a large screen.
  bool landscape = false;

  // The facade's facts of the moment.
  static ZDScreenClass current();
};

// A page that takes its load parameters whole instead of key by key.
class ZDCustomLoader {
 public:
  virtual void customLoader(const ns::Dictionary& params) = 0;

 protected:
  ~ZDCustomLoader() = default;
};

// A cell class made by name: told its short name (its reuse identifier) and the owner it was loaded
// for. Cells from interface files hear neither; the file's owner connections serve instead.
class ZDLoadableCell {
 public:
  virtual void initWithShortName(const std::string& shortName) = 0;
  virtual void setOwner(ns::Object* owner) = 0;

 protected:
  ~ZDLoadableCell() = default;
};

class ZDControllerLoader {
 public:
  using Factory = std::function<ns::Ref<ui::ViewController>()>;

  // A new page controller for the short name, or null. The owner is what an interface file's owner
  // connections bind to; a page made from its class does not get it.
  static ns::Ref<ui::ViewController> load(const std::string& name, ns::Object* owner = nullptr);
  static ns::Ref<ui::ViewController> load(const std::string& name, ns::Object* owner, ZDScreenClass screen);
  // load, then the parameters: the whole dictionary to a ZDCustomLoader page, else each key to the
  // page class's property of that name (ui::ClassRegistry); a key the page does not take is logged
  // and skipped.
  static ns::Ref<ui::ViewController> loadWithParamsDictionary(const std::string& name, const ns::Dictionary& params,
                                                              ns::Object* owner = nullptr);
  static ns::Ref<ui::ViewController> loadWithParamsDictionary(const std::string& name, const ns::Dictionary& params,
                                                              ns::Object* owner, ZDScreenClass screen);
  static ns::Ref<ui::View> loadView(const std::string& name, ns::Object* owner = nullptr);
  static ns::Ref<ui::View> loadView(const std::string& name, ns::Object* owner, ZDScreenClass screen);
  // On a large screen a cell lower than 60 points comes back 60 high.
  static ns::Ref<ui::TableViewCell> loadCell(const std::string& name, ns::Object* owner = nullptr);
  static ns::Ref<ui::TableViewCell> loadCell(const std::string& name, ns::Object* owner, ZDScreenClass screen);

  // The full name of the page class in use for the short name (override prefix first), or none.
  static std::optional<std::string> getControllerClass(const std::string& name);
  // The same for "<prefix><name>View" among ui::ClassRegistry's classes.
  static std::optional<std::string> getViewClass(const std::string& name);

  // Registers (or replaces) a page class by its full name, such as "ZDRootController".
  static void registerController(const std::string& className, Factory factory);
  // Registers a page class whose pages its static page() makes.
  template <typename Page>
  static void registerPageClass(const std::string& className) {
    registerController(className, [] { return ns::Ref<ui::ViewController>(Page::page()); });
  }
  static void unregisterController(const std::string& className);

  // The class-name prefix ("" until set), the asset suffix ("" until the client sets it) and the
  // game's overrides (none clears one).
  static void setClassNamePrefix(std::string prefix);
  static void setOverrideClassNamePrefix(std::optional<std::string> prefix);
  static const std::string& classNamePrefix();
  static const std::optional<std::string>& overrideClassNamePrefix();
  static void setAssetFileSuffix(std::string suffix);
  static void setOverrideAssetFileSuffix(std::optional<std::string> suffix);
  static const std::string& assetFileSuffix();
  static const std::optional<std::string>& overrideAssetFileSuffix();
};
