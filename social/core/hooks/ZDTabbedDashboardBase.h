// ZDTabbedDashboardBase: the tabbed dashboard (the hub) as the facade drives it. The UI framework
// supplies the class (page "TabbedDashboard"). The defaults describe a hub without tabs: nothing to
// select or switch, no default tab. Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/views/ViewController.h"

class ZDTabbedDashboardBase : public ui::ViewController {
 public:
  // The selected tab's controller, or null.
  virtual ui::ViewController* selectedViewController() const = 0;
  // The tabs' controllers in order.
  virtual std::vector<ui::ViewController*> tabViewControllers() const { return {}; }
  // Selects the tab of that name; at its root pops its navigation stack first. False when no tab
  // has the name.
  virtual bool showTabViewControllerNamed(const std::string& name, bool showAtRoot) {
    (void)name;
    (void)showAtRoot;
    return false;
  }
  virtual std::string defaultTab() const { return {}; }
  virtual std::string offlineTab() const { return {}; }
  // Switch the tabs between their online and offline forms (+setOnlineMode:, +setOfflineMode:).
  virtual void setOnlineMode() {}
  virtual void setOfflineMode() {}
  // Opens the facade's initial modal web content over the hub (_presentModalContentController).
  virtual void presentModalContentController() {}

 protected:
  ~ZDTabbedDashboardBase() override = default;
};
