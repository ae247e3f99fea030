// ZDTabBarDelegate: what a tab bar tells the object that drives it. Every call is optional: the
// default bodies do nothing, which is what a delegate that does not answer gets. The bar does not
// retain its delegate. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/ViewController.h"

class ZDTabBar;
class ZDTabBarItem;

class ZDTabBarDelegate {
 public:
  virtual void tabBarDidDisableTabAtIndex(ZDTabBar&, std::size_t /*index*/) {}
  virtual void tabBarDidDisableTabNamed(ZDTabBar&, const std::string& /*name*/) {}
  virtual void tabBarDidDisableTabItem(ZDTabBar&, ZDTabBarItem&) {}
  virtual void tabBarDidSelectTabAtIndex(ZDTabBar&, std::size_t /*index*/) {}
  virtual void tabBarDidSelectTabNamed(ZDTabBar&, const std::string& /*name*/) {}
  virtual void tabBarDidSelectTabItem(ZDTabBar&, ZDTabBarItem&) {}
  virtual void tabBarWillUnloadViewController(ZDTabBar&, ui::ViewController&, ZDTabBarItem&) {}
  virtual void tabBarDidLoadViewController(ZDTabBar&, ui::ViewController&, ZDTabBarItem&) {}
  // The page for the tab, by its page name; nullopt: not answered (the controller loader loads it).
  virtual std::optional<ns::Ref<ui::ViewController>> tabBarLoadViewController(ZDTabBar&,
                                                                              const std::string& /*name*/,
                                                                              ZDTabBarItem&) {
    return std::nullopt;
  }
  virtual void tabBarDidSelectViewController(ZDTabBar&, ui::ViewController* /*selected*/) {}

 protected:
  ~ZDTabBarDelegate() = default;
};
