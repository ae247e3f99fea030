// The web navigation controller around a page.
#include "core/ViewControllerZuraDuzav.h"

namespace ViewControllerZuraDuzav {

ui::NavigationController* webNavController(const ui::ViewController& /*controller*/) { return nullptr; }

}  // namespace ViewControllerZuraDuzav
