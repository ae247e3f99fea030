// The recording dashboard hub.
#include "ui/ZDTabbedDashboardController.h"

#include <algorithm>

#include "ui/ZDControllerLoader.h"

// Builds every tab's navigation stack in the constructor, in the order of names_, so that tabs_[i]
// belongs to names_[i] and selected_ indexes both. Choosing a tab changes that index alone, so the
// other stacks stay alive with the pages they hold.
ns::Ref<ZDTabbedDashboardController> ZDTabbedDashboardController::dashboard() {
  return ns::Ref<ZDTabbedDashboardController>::adopt(new ZDTabbedDashboardController());
}

ZDTabbedDashboardController::ZDTabbedDashboardController() : names_{"GameProfile", "MyRivez", "GameDiscovery"} {
  for (const std::string& name : names_) {
    ns::Ref<ui::ViewController> root = ZDControllerLoader::load(name);
    // Each name must yield a stack, or the positions in the two vectors would drift apart.
    if (!root) {
      root = ns::make<ui::ViewController>();
      root->setTitle(name);
    }
    tabs_.push_back(ZDFramedNavigationController::withRoot(std::move(root)));
  }
}

ui::ViewController* ZDTabbedDashboardController::selectedViewController() const { return tabs_[selected_].get(); }

std::vector<ui::ViewController*> ZDTabbedDashboardController::tabViewControllers() const {
  std::vector<ui::ViewController*> controllers;
  for (const auto& tab : tabs_) controllers.push_back(tab.get());
  return controllers;
}

bool ZDTabbedDashboardController::showTabViewControllerNamed(const std::string& name, bool showAtRoot) {
  auto found = std::find(names_.begin(), names_.end(), name);
  // An unknown name leaves both the selection and the call record as they were.
  if (found == names_.end()) return false;
  record("showTab " + name);
  // For "MyRivez" the distance from the start is 1, which selects tabs_[1].
  selected_ = static_cast<size_t>(found - names_.begin());
  // Without showAtRoot the tab comes back at the page it was left on.
  if (showAtRoot) tabs_[selected_]->popToRootViewControllerAnimated(false);
  return true;
}

void ZDTabbedDashboardController::setOnlineMode() {
  record("setOnlineMode");
  onlineMode_ = true;
}

void ZDTabbedDashboardController::setOfflineMode() {
  record("setOfflineMode");
  onlineMode_ = false;
}
