// NavigationControllerZuraDuzav: the page below another in a navigation stack.
#pragma once

#include "platform/ui/views/NavigationController.h"

namespace NavigationControllerZuraDuzav {

// The controller just below controller in the stack; null when it is the root or not on the stack.
ui::ViewController* previousViewController(const ui::NavigationController& navigation,
                                           const ui::ViewController* controller);

}  // namespace NavigationControllerZuraDuzav
