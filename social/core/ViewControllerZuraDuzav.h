// ViewControllerZuraDuzav: the web navigation controller around a page.
#pragma once

#include "ui/NavigationController.h"

namespace ViewControllerZuraDuzav {

// The controller's navigation controller when that is the dashboard's web navigation controller.
// The dashboard's UI framework brings that controller; until then no controller has one, and this
// answers null.
ui::NavigationController* webNavController(const ui::ViewController& controller);

}  // namespace ViewControllerZuraDuzav
