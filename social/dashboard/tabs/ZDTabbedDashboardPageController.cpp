// A tab's page stack.
#include "social/dashboard/tabs/ZDTabbedDashboardPageController.h"

#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"

// Builds a tab's navigation stack by loading a page by name and pushing it as the root. A null
// page gives an empty stack, never a null one. When the stack orders its views, the base goes
// first and the visible page's custom right button is then raised.
ns::Ref<ZDTabbedDashboardPageController> ZDTabbedDashboardPageController::pageWithController(const std::string& name) {
  return pageWithInstantiatedController(ZDControllerLoader::load(name));
}

ns::Ref<ZDTabbedDashboardPageController> ZDTabbedDashboardPageController::pageWithInstantiatedController(
    ns::Ref<ui::ViewController> page) {
  auto stack = ns::Ref<ZDTabbedDashboardPageController>::adopt(new ZDTabbedDashboardPageController());
  if (page) stack->pushViewController(std::move(page), false);
  return stack;
}

void ZDTabbedDashboardPageController::orderViewDepths() {
  ZDFramedNavigationController::orderViewDepths();
  ui::ViewController* visible = visibleViewController();
  ui::BarButtonItem* right = visible != nullptr ? visible->navigationItem().rightBarButtonItem() : nullptr;
  ui::View* custom = right != nullptr ? right->customView() : nullptr;
  // Only a direct child of the bar is raised; a button view not yet placed there is left alone.
  if (custom != nullptr && custom->superview() == &navigationBar()) navigationBar().bringSubviewToFront(custom);
}
