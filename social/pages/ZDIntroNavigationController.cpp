// The intro container and the live containers it is looked up among.
#include "pages/ZDIntroNavigationController.h"

#include <algorithm>
#include <vector>

namespace {

// Containers alive, oldest first; each removes itself when destroyed.
std::vector<ZDIntroNavigationController*>& liveContainers() {
  // Built at the first call, so the list is ready for a container made at any time.
  static std::vector<ZDIntroNavigationController*> containers;
  return containers;
}

}  // namespace

ns::Ref<ZDIntroNavigationController> ZDIntroNavigationController::withNavigationController(
    ns::Ref<ui::NavigationController> navigation) {
  return ns::Ref<ZDIntroNavigationController>::adopt(new ZDIntroNavigationController(std::move(navigation)));
}

ZDIntroNavigationController::ZDIntroNavigationController(ns::Ref<ui::NavigationController> navigation)
    : navigation_(std::move(navigation)) {
  liveContainers().push_back(this);
}

// The list holds plain pointers that the lookup calls through, so a container has to leave it
// before its memory goes.
ZDIntroNavigationController::~ZDIntroNavigationController() { std::erase(liveContainers(), this); }

ZDIntroNavigationController* ZDIntroNavigationController::activeIntroNavigationController() {
  auto& containers = liveContainers();
  // Searches from the back, where the newest are: with A, B and C made in that order and only A
  // and B on screen, B is returned.
  auto found = std::find_if(containers.rbegin(), containers.rend(),
                            [](ZDIntroNavigationController* container) { return container->isOnScreen(); });
  return found != containers.rend() ? *found : nullptr;
}

bool ZDIntroNavigationController::isOnScreen() {
  // isViewLoaded() is asked first, so that looking for the active container never calls view() on
  // one whose view is not loaded.
  return parentViewController() != nullptr || (isViewLoaded() && view().superview() != nullptr);
}

void ZDIntroNavigationController::viewDidLoad() {
  // Without a navigation controller the container's own view simply stays empty.
  if (!navigation_) return;
  view().addSubview(ns::Ref<ui::View>(&navigation_->view()));
  if (ui::ViewController* top = navigation_->topViewController()) {
    navigation_->view().addSubview(ns::Ref<ui::View>(&top->view()));
  }
}
