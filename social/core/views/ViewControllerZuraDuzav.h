// ViewControllerZuraDuzav: the web navigation controller around a page.
#pragma once

#include "platform/ui/views/NavigationController.h"

// Marks the dashboard's web navigation controller, a class of the UI framework, which this layer
// cannot name.
class ZDWebNavigationMarker {
 protected:
  virtual ~ZDWebNavigationMarker() = default;
};

namespace ViewControllerZuraDuzav {

// The controller's navigation controller when that is the dashboard's web navigation controller;
// null otherwise.
ui::NavigationController* webNavController(const ui::ViewController& controller);

}  // namespace ViewControllerZuraDuzav
