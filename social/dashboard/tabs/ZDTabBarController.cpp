// The tab-bar page: its container, its bar and the events it passes on.
#include "social/dashboard/tabs/ZDTabBarController.h"

#include <algorithm>

#include "platform/ns/runloop/NotificationCenter.h"
#include "platform/ui/drawing/Image.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/views/ZDImageLoader.h"
#include "social/dashboard/tabs/ZDTabOwned.h"

namespace {

// Owns a container view with a tab bar in it, and stands between the bar and its own delegate.
// Calls to show a tab go down to the bar; the bar's page events come back through the tabBar
// methods and are passed on. The container is made first, since the bar takes its size from it,
// and both exist before loadView hands the container over, so tabs can be added early.
ns::Ref<ui::Image> imageIfNamed(const std::optional<std::string>& name) {
  return name ? ZDImageLoader::loadImage(*name) : nullptr;
}

}  // namespace

ns::Ref<ZDTabBarContainer> ZDTabBarContainer::containerWithFrame(ui::Rect frame) {
  return ns::make<ZDTabBarContainer>(frame);
}

ZDTabBarContainer::ZDTabBarContainer(ui::Rect frame) : ui::View(frame) {
  setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  setAutoresizesSubviews(true);
}

ZDTabBarController::ZDTabBarController() : ZDTabBarController(ZuraDuzav::getDashboardBounds()) {}

ZDTabBarController::ZDTabBarController(ui::Rect frame) {
  mContainerView = ZDTabBarContainer::containerWithFrame(frame);
  // The subclass's bar is not known while constructing: the base bar serves every controller.
  mTabBar = ZDTabBarController::createTabBar();
  mTabBar->setDelegate(this);
  mContainerView->addSubview(mTabBar);
  // The handler captures this, so the destructor has to remove the observer.
  ns::NotificationCenter::defaultCenter().addObserver(
      this, ui::kApplicationDidReceiveMemoryWarningNotification, nullptr,
      [this](const ns::Notification&) { mTabBar->unloadAllInactiveTabs(); });
}

ZDTabBarController::~ZDTabBarController() {
  ns::NotificationCenter::defaultCenter().removeObserver(this);
  // The bar can outlive this object, as a running slide animation holds a reference to it, and its
  // delegate pointer is not retained.
  mTabBar->setDelegate(nullptr);
}

void ZDTabBarController::loadView() { setView(mContainerView); }

ns::Ref<ZDTabBar> ZDTabBarController::createTabBar() {
  const ui::Size container = mContainerView->bounds().size;
  // A container of 320 by 480 gives a bar at y 431, 320 wide and 49 high.
  return ns::make<ZDTabBar>(
      ui::Rect{{0, container.height - kTabBarHeight}, {container.width, kTabBarHeight}});
}

void ZDTabBarController::showTabAtIndex(std::size_t index, bool showAtRoot) {
  mTabBar->showTabAtIndex(index, showAtRoot);
  // A tab with a page also reports through tabBarDidSelectViewController, so the delegate can hear
  // of one selection twice. An index out of range leaves the bar alone, and the page reported is
  // the one already selected.
  if (mDelegate) mDelegate->tabBarControllerDidSelectViewController(*this, mTabBar->selectedViewController());
}

void ZDTabBarController::showTabNamed(const std::string& name, bool showAtRoot) {
  mTabBar->showTabNamed(name, showAtRoot);
  if (mDelegate) mDelegate->tabBarControllerDidSelectViewController(*this, mTabBar->selectedViewController());
}

bool ZDTabBarController::showTabViewControllerNamed(const std::string& viewControllerName, bool showAtRoot) {
  const auto& items = mTabBar->items();
  // Checked first, so that an unknown name changes nothing and the delegate is not told.
  if (std::none_of(items.begin(), items.end(),
                   [&](const auto& item) { return item->viewControllerName() == viewControllerName; })) {
    return false;
  }
  mTabBar->showTabViewControllerNamed(viewControllerName, showAtRoot);
  if (mDelegate) mDelegate->tabBarControllerDidSelectViewController(*this, mTabBar->selectedViewController());
  return true;
}

// One entry per tab in bar order, null where no page is loaded, so positions match tab indexes.
// The pointers carry no ownership.
std::vector<ui::ViewController*> ZDTabBarController::tabViewControllers() const {
  std::vector<ui::ViewController*> controllers;
  for (const auto& item : mTabBar->items()) controllers.push_back(item->viewController());
  return controllers;
}

void ZDTabBarController::addViewController(const std::string& viewControllerName, const std::string& name,
                                           const std::optional<std::string>& activeImage,
                                           const std::optional<std::string>& inactiveImage,
                                           const std::optional<std::string>& disabledImage,
                                           std::optional<int> badgeValue,
                                           std::optional<std::string> disabledControllerName) {
  ZDTabBarItem& item = mTabBar->addViewController(viewControllerName, name, imageIfNamed(activeImage),
                                                  imageIfNamed(inactiveImage), imageIfNamed(disabledImage),
                                                  std::move(disabledControllerName));
  // A badge of 0 is passed on too; only an absent value leaves the badge untouched.
  if (badgeValue) item.setBadgeValue(std::to_string(*badgeValue));
}

void ZDTabBarController::tabBarDidLoadViewController(ZDTabBar&, ui::ViewController& page, ZDTabBarItem& tab) {
  // The page learns its tab before the delegate hears of it, but after setActive has already shown
  // it, so code run during that first appearance cannot count on having the tab.
  if (auto* owned = dynamic_cast<ZDTabOwned*>(&page)) owned->setOwningTabBarItem(&tab);
  if (mDelegate) mDelegate->tabBarControllerDidLoadViewController(*this, page, tab);
}

void ZDTabBarController::tabBarDidSelectViewController(ZDTabBar&, ui::ViewController* selected) {
  if (mDelegate) mDelegate->tabBarControllerDidSelectViewController(*this, selected);
}

void ZDTabBarController::tabBarWillUnloadViewController(ZDTabBar&, ui::ViewController& page,
                                                        ZDTabBarItem& tab) {
  if (mDelegate) mDelegate->tabBarControllerWillUnloadViewController(*this, page, tab);
}
