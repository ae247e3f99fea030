// ZDTabBarController: a page that owns a tab bar at the foot of a container view and shows the
// selected tab's page above it; the tabbed dashboard builds on it. It is its bar's delegate and
// passes the page events on to its own delegate (not retained), and the facade drives it as a hub.
// A memory warning unloads every page but the selected one. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/View.h"
#include "platform/ui/views/ViewController.h"
#include "social/core/hooks/ZDTabbedDashboardBase.h"
#include "social/dashboard/tabs/ZDTabBar.h"

class ZDTabBarControllerDelegate {
 public:
  virtual void tabBarControllerWillUnloadViewController(ui::ViewController&, ui::ViewController&,
                                                        ZDTabBarItem&) {}
  virtual void tabBarControllerDidLoadViewController(ui::ViewController&, ui::ViewController&,
                                                     ZDTabBarItem&) {}
  virtual void tabBarControllerDidSelectViewController(ui::ViewController&, ui::ViewController*) {}

 protected:
  ~ZDTabBarControllerDelegate() = default;
};

// The view a tab-bar controller lays its bar and pages in.
class ZDTabBarContainer final : public ui::View {
 public:
  // Flexible width and height, resizing its subviews.
  static ns::Ref<ZDTabBarContainer> containerWithFrame(ui::Rect frame);
  explicit ZDTabBarContainer(ui::Rect frame);

 private:
  ~ZDTabBarContainer() override = default;
};

class ZDTabBarController : public ZDTabbedDashboardBase, public ZDTabBarDelegate {
 public:
  static constexpr double kTabBarHeight = 49;

  // Over the dashboard's bounds.
  ZDTabBarController();
  explicit ZDTabBarController(ui::Rect frame);

  ZDTabBar& tabBar() const { return *mTabBar; }
  ZDTabBarContainer& containerView() const { return *mContainerView; }
  ZDTabBarControllerDelegate* delegate() const { return mDelegate; }
  void setDelegate(ZDTabBarControllerDelegate* delegate) { mDelegate = delegate; }

  // Each switches the bar, then tells the delegate of the bar's selected page.
  void showTabAtIndex(std::size_t index, bool showAtRoot = false);
  void showTabNamed(const std::string& name, bool showAtRoot = false);
  // False when no tab has that page name.
  bool showTabViewControllerNamed(const std::string& viewControllerName, bool showAtRoot) override;
  ui::ViewController* selectedViewController() const override { return mTabBar->selectedViewController(); }
  std::vector<ui::ViewController*> tabViewControllers() const override;
  void unloadTabBarItemNamed(const std::string& viewControllerName) {
    mTabBar->unloadTabBarItemNamed(viewControllerName);
  }
  void forceUnloadAllTabs() { mTabBar->forceUnloadAllTabs(); }
  void unloadAllInactiveTabs() { mTabBar->unloadAllInactiveTabs(); }
  void disableTabViewControllerNamed(const std::string& name) {
    mTabBar->disableTabViewControllerNamed(name);
  }
  void disableTabNamed(const std::string& name) { mTabBar->disableTabNamed(name); }
  void disableTabAtIndex(std::size_t index) { mTabBar->disableTabAtIndex(index); }
  void enableAllTabs() { mTabBar->enableAllTabs(); }
  const std::vector<ns::Ref<ZDTabBarItem>>& tabBarItems() const { return mTabBar->items(); }

  // A tab by image names (each loaded when given), with an optional badge on the new item.
  void addViewController(const std::string& viewControllerName, const std::string& name,
                         const std::optional<std::string>& activeImage,
                         const std::optional<std::string>& inactiveImage,
                         const std::optional<std::string>& disabledImage,
                         std::optional<int> badgeValue = std::nullopt,
                         std::optional<std::string> disabledControllerName = std::nullopt);

  void tabBarDidLoadViewController(ZDTabBar&, ui::ViewController& page, ZDTabBarItem& tab) override;
  void tabBarDidSelectViewController(ZDTabBar&, ui::ViewController* selected) override;
  void tabBarWillUnloadViewController(ZDTabBar&, ui::ViewController& page, ZDTabBarItem& tab) override;

 protected:
  ~ZDTabBarController() override;
  void loadView() override;
  // The bar to use: a plain one across the container's foot.
  virtual ns::Ref<ZDTabBar> createTabBar();

 private:
  ns::Ref<ZDTabBarContainer> mContainerView;
  ns::Ref<ZDTabBar> mTabBar;
  ZDTabBarControllerDelegate* mDelegate = nullptr;
};
