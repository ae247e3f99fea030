// The web navigation controller around a page.
#include "social/core/views/ViewControllerZuraDuzav.h"

namespace ViewControllerZuraDuzav {

ui::NavigationController* webNavController(const ui::ViewController& controller) {
  ui::NavigationController* navigation = controller.navigationController();
  return dynamic_cast<ZDWebNavigationMarker*>(navigation) != nullptr ? navigation : nullptr;
}

}  // namespace ViewControllerZuraDuzav
