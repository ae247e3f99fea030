// The tab bar: showing, disabling and unloading tabs, their order on screen, sliding away and back.
#include "social/dashboard/tabs/ZDTabBar.h"

#include <algorithm>

#include "platform/ui/views/Animations.h"
#include "platform/ui/views/NavigationController.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"
#include "social/foundation/common/ZDLog.h"

// Keeps a row of items with one selected, and turns requests to show, disable or unload a tab into
// state changes on the items and calls to the delegate. Selection goes through showTab, which
// switches the items with setActive; an item without a page then asks back through
// loadTabItemViewController. mSelectedTab is a plain pointer to an item that mItems keeps alive.
// The methods that show, disable or unload tabs by name walk a copy of mItems, because a delegate
// called on the way may change the list.
ZDTabBar::ZDTabBar(ui::Rect frame) : ui::View(frame) {
  setBackgroundColour(ui::Colour::clear());
  setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleTopMargin);
  mBackgroundImageView = ns::make<ui::ImageView>(bounds());
  mBackgroundImageView->setContentMode(ui::ContentMode::ScaleToFill);
  mBackgroundImageView->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  mBackgroundImageView->setBackgroundColour(ui::Colour::clear());
  mBackgroundImageView->setOpaque(false);
  addSubview(mBackgroundImageView);
}

// Switching an item off hides its page and lets a running pulse end, since animatePulse repeats
// only while the item is active. It happens in the body because the items still read the bar
// through mParent.
ZDTabBar::~ZDTabBar() {
  for (const ns::Ref<ZDTabBarItem>& item : mItems) item->setActive(false);
}

ZDTabBarItem& ZDTabBar::addItem(ns::Ref<ZDTabBarItem> item) {
  mItems.push_back(item);
  // Each new item goes directly above the background, so it lies below the items added before it
  // until updateZOrder restacks them.
  insertSubviewAbove(item, mBackgroundImageView.get());
  return *item;
}

ZDTabBarItem& ZDTabBar::addViewController(const std::string& viewControllerName, const std::string& name,
                                          ns::Ref<ui::Image> activeImage, ns::Ref<ui::Image> inactiveImage,
                                          ns::Ref<ui::Image> disabledImage,
                                          std::optional<std::string> disabledViewControllerName) {
  auto item = ns::make<ZDTabBarItem>(*this, viewControllerName, name, std::move(activeImage),
                                     std::move(inactiveImage), std::move(disabledImage));
  item->setDisabledViewControllerName(std::move(disabledViewControllerName));
  setNeedsLayout();
  return addItem(item);
}

// A segment has no page name, so setActive loads nothing for it and showTab sends the tab events
// but no page events.
ZDTabBarItem& ZDTabBar::addSegmentNamed(const std::string& name, ns::Ref<ui::Image> activeImage,
                                        ns::Ref<ui::Image> inactiveImage, ns::Ref<ui::Image> disabledImage) {
  return addItem(ns::make<ZDTabBarItem>(*this, std::nullopt, name, std::move(activeImage),
                                        std::move(inactiveImage), std::move(disabledImage)));
}

ui::ViewController* ZDTabBar::selectedViewController() const {
  return mSelectedTab != nullptr ? mSelectedTab->viewController() : nullptr;
}

void ZDTabBar::showTab(ZDTabBarItem& tab, bool showAtRoot, bool notifyDelegate) {
  // Held: a delegate may change the items while it hears of the selection.
  const std::vector<ns::Ref<ZDTabBarItem>> items = mItems;
  for (std::size_t index = 0; index < items.size(); ++index) {
    ZDTabBarItem& item = *items[index];
    if (&item != &tab) {
      item.setActive(false);
      continue;
    }
    // Read before setActive, which may load the page: comparing before and after shows whether
    // this call loaded it.
    const bool wasLoaded = item.viewController() != nullptr;
    ZDTabBarItem* previous = mSelectedTab;
    mSelectedTab = &item;
    item.setActive(true);
    if (item.viewControllerName()) {
      if (mDelegate && !wasLoaded && item.viewController()) {
        mDelegate->tabBarDidLoadViewController(*this, *item.viewController(), item);
      }
      // Page events do not depend on notifyDelegate; that flag governs the three tab events below.
      if (mDelegate) mDelegate->tabBarDidSelectViewController(*this, selectedViewController());
      auto* stack = dynamic_cast<ui::NavigationController*>(item.viewController());
      // A first tap loads the page and pops nothing. A second tap finds it loaded and already
      // selected, so the stack returns to its root. Coming back from another tab leaves the stack
      // where it was, unless showAtRoot is set.
      if (stack && ((wasLoaded && previous == &item) || showAtRoot))
        stack->popToRootViewControllerAnimated(true);
    }
    if (notifyDelegate && mDelegate) {
      mDelegate->tabBarDidSelectTabItem(*this, item);
      mDelegate->tabBarDidSelectTabNamed(*this, item.name());
      mDelegate->tabBarDidSelectTabAtIndex(*this, index);
    }
  }
  updateZOrder();
}

void ZDTabBar::showTabAtIndex(std::size_t index, bool showAtRoot, bool notifyDelegate) {
  if (index < mItems.size()) showTab(*mItems[index], showAtRoot, notifyDelegate);
}

void ZDTabBar::showTabNamed(const std::string& name, bool showAtRoot, bool notifyDelegate) {
  const std::vector<ns::Ref<ZDTabBarItem>> items = mItems;
  for (const ns::Ref<ZDTabBarItem>& item : items) {
    // With duplicate names the last match stays selected: for A, B, A, asking for A shows index 0
    // and then index 2.
    if (item->name() == name) showTab(*item, showAtRoot, notifyDelegate);
  }
}

void ZDTabBar::showTabViewControllerNamed(const std::string& viewControllerName, bool showAtRoot,
                                          bool notifyDelegate) {
  const std::vector<ns::Ref<ZDTabBarItem>> items = mItems;
  for (const ns::Ref<ZDTabBarItem>& item : items) {
    if (item->viewControllerName() == viewControllerName) showTab(*item, showAtRoot, notifyDelegate);
  }
}

// Changes the item's look and its response to taps; the selection and a page already on screen
// stay as they are.
void ZDTabBar::disableTab(ZDTabBarItem& tab, bool notifyDelegate) {
  tab.setDisabled(true);
  if (notifyDelegate && mDelegate) {
    const auto at =
        std::find_if(mItems.begin(), mItems.end(), [&](const auto& item) { return item.get() == &tab; });
    mDelegate->tabBarDidDisableTabItem(*this, tab);
    mDelegate->tabBarDidDisableTabNamed(*this, tab.name());
    if (at != mItems.end())
      mDelegate->tabBarDidDisableTabAtIndex(*this, static_cast<std::size_t>(at - mItems.begin()));
  }
  updateZOrder();
}

void ZDTabBar::disableTabAtIndex(std::size_t index, bool notifyDelegate) {
  if (index < mItems.size()) disableTab(*mItems[index], notifyDelegate);
}

void ZDTabBar::disableTabNamed(const std::string& name, bool notifyDelegate) {
  const std::vector<ns::Ref<ZDTabBarItem>> items = mItems;
  for (const ns::Ref<ZDTabBarItem>& item : items) {
    if (item->name() == name) disableTab(*item, notifyDelegate);
  }
}

void ZDTabBar::disableTabViewControllerNamed(const std::string& viewControllerName, bool notifyDelegate) {
  const std::vector<ns::Ref<ZDTabBarItem>> items = mItems;
  for (const ns::Ref<ZDTabBarItem>& item : items) {
    if (item->viewControllerName() == viewControllerName) disableTab(*item, notifyDelegate);
  }
}

void ZDTabBar::enableAllTabs() {
  for (const ns::Ref<ZDTabBarItem>& item : mItems) item->setDisabled(false);
  updateZOrder();
}

void ZDTabBar::unloadTabBarItem(ZDTabBarItem& tab) {
  // This reference keeps the page alive until the end of the method, past the point where the tab
  // lets go of it. The delegate hears while the page is still in place, after its stack has been
  // popped.
  ns::Ref<ui::ViewController> page(tab.viewController());
  if (!page) return;
  if (auto* stack = dynamic_cast<ui::NavigationController*>(page.get()))
    stack->popToRootViewControllerAnimated(false);
  if (mDelegate) mDelegate->tabBarWillUnloadViewController(*this, *page, tab);
  if (page->isViewLoaded()) page->view().removeFromSuperview();
  tab.setViewController(nullptr);
}

void ZDTabBar::unloadTabBarItemNamed(const std::string& viewControllerName) {
  const std::vector<ns::Ref<ZDTabBarItem>> items = mItems;
  for (const ns::Ref<ZDTabBarItem>& item : items) {
    if (!item->viewController() || item->viewControllerName() != viewControllerName) continue;
    if (item.get() != mSelectedTab) {
      unloadTabBarItem(*item);
      continue;
    }
    const auto other =
        std::find_if(items.begin(), items.end(), [&](const auto& candidate) { return candidate != item; });
    if (other == items.end()) {
      ZDLog("Couldn't unload ZDTabBarItem %s because it's the only one!", viewControllerName.c_str());
      continue;
    }
    // Moving to another tab first takes the page through its disappearing transition before it is
    // removed. Showing the item again then loads a new page. The delegate hears both switches.
    showTab(**other);
    unloadTabBarItem(*item);
    showTab(*item);
  }
}

void ZDTabBar::unloadAllInactiveTabs() {
  const std::vector<ns::Ref<ZDTabBarItem>> items = mItems;
  for (const ns::Ref<ZDTabBarItem>& item : items) {
    if (item.get() != mSelectedTab && item->viewControllerName() && item->viewController())
      unloadTabBarItem(*item);
  }
}

// Includes the selected tab, which stays selected without a page: selectedViewController() is null
// until that tab is shown again.
void ZDTabBar::forceUnloadAllTabs() {
  const std::vector<ns::Ref<ZDTabBarItem>> items = mItems;
  for (const ns::Ref<ZDTabBarItem>& item : items) {
    if (item->viewControllerName() && item->viewController()) unloadTabBarItem(*item);
  }
}

void ZDTabBar::setBadgeValue(int value, const std::string& itemName) {
  const auto item =
      std::find_if(mItems.begin(), mItems.end(), [&](const auto& tab) { return tab->name() == itemName; });
  if (item != mItems.end()) (*item)->setBadgeValue(std::to_string(value));
}

void ZDTabBar::placeSelectedPage(bool barShown) {
  ui::ViewController* page = selectedViewController();
  if (!page || !superview()) return;
  const ui::Size container = superview()->bounds().size;
  // With a container 480 points high and a bar of 49, the page is 431 high beside the bar and 480
  // without it.
  page->view().setFrame(
      ui::Rect{{0, 0}, {container.width, container.height - (barShown ? frame().size.height : 0)}});
}

void ZDTabBar::hideTabBar() {
  if (isHidden()) return;
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations(kHideAnimation);
  animations.setAnimationCurve(ui::AnimationCurve::EaseIn);
  animations.setAnimationDidStop([bar = ns::Ref<ZDTabBar>(this)](const std::string& name, bool, void*) {
    // The bar is hidden when the slide stops, not when it starts, or it would vanish at once. The
    // captured reference keeps it alive until then.
    bar->setHidden(name == kHideAnimation);
  });
  setTransform(transform().translated(0, frame().size.height));
  placeSelectedPage(false);
  animations.commitAnimations();
}

void ZDTabBar::showTabBar() {
  if (!isHidden()) return;
  // Unhidden before the animation so that the slide can be seen; the translation below undoes the
  // one made by hideTabBar.
  setHidden(false);
  ui::Animations& animations = ui::Animations::shared();
  animations.beginAnimations(kShowAnimation);
  animations.setAnimationCurve(ui::AnimationCurve::EaseOut);
  animations.setAnimationDidStop([bar = ns::Ref<ZDTabBar>(this)](const std::string& name, bool, void*) {
    bar->setHidden(name == kHideAnimation);
  });
  setTransform(transform().translated(0, -frame().size.height));
  placeSelectedPage(true);
  animations.commitAnimations();
}

void ZDTabBar::updateZOrder() {
  if (!changeZOrderOnTap) return;
  const auto selected = std::find_if(mItems.begin(), mItems.end(),
                                     [&](const auto& item) { return item.get() == mSelectedTab; });
  // Items before the selected one are raised in order and the rest lowered in order, so neighbours
  // of the selected tab overlap those further away. With five items and index 2 selected, the
  // order from back to front ends as 4, 3, 0, 1, 2. With nothing selected, later items lie above
  // earlier ones.
  for (auto item = mItems.begin(); item != mItems.end(); ++item) {
    if (item < selected) {
      bringSubviewToFront(item->get());
    } else {
      sendSubviewToBack(item->get());
    }
  }
  if (mSelectedTab) bringSubviewToFront(mSelectedTab);
  sendSubviewToBack(mBackgroundImageView.get());
}

void ZDTabBar::layoutSubviews() {
  ui::View::layoutSubviews();
  for (const ns::Ref<ZDTabBarItem>& item : mItems) {
    // Items work out their own frames from the bar's width and their index, so they are marked and
    // laid out here whenever the bar is.
    item->setNeedsLayout();
    item->layoutIfNeeded();
  }
  // Dividers sit on an item's left edge, and the first item has no neighbour there.
  if (!mItems.empty()) mItems.front()->borderImageView().setHidden(true);
}

ns::Ref<ui::ViewController> ZDTabBar::loadTabItemViewController(const std::string& viewControllerName,
                                                                ZDTabBarItem& tab) {
  if (mDelegate) {
    // A null page inside the optional still counts as an answer and is returned; the loader is
    // asked only on nullopt.
    if (std::optional<ns::Ref<ui::ViewController>> page =
            mDelegate->tabBarLoadViewController(*this, viewControllerName, tab)) {
      return *page;
    }
  }
  return ZDControllerLoader::load(viewControllerName);
}
