// ZDTabbedDashboardBase: the tabbed dashboard (the hub) as the facade reads it. The UI framework
// supplies the class; the facade asks only which tab is selected. Main thread.
#pragma once

#include "ui/ViewController.h"

class ZDTabbedDashboardBase : public ui::ViewController {
 public:
  // The selected tab's controller, or null.
  virtual ui::ViewController* selectedViewController() const = 0;

 protected:
  ~ZDTabbedDashboardBase() override = default;
};
