// ZDTabBar: the dashboard's hand-drawn tab bar, also the segment row of page headers and of the
// segmented view. It owns its items (ZDTabBarItem) in order, knows the selected one and tells a
// delegate (not retained) what happens. Pages of tabs load lazily into the bar's superview, just
// below the bar, and are unloaded under memory pressure; the bar can slide away and back.
//
// Styles: 0 tabs with small labels, 1 larger labels placed by labelPadding, 2 image-only segments
// that cross-fade. The shared images and colours below are read by the items as they change state.
// Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/drawing/Colour.h"
#include "platform/ui/drawing/ImageView.h"
#include "platform/ui/text/TextDrawing.h"
#include "platform/ui/views/View.h"
#include "platform/ui/views/ViewController.h"
#include "social/dashboard/tabs/ZDTabBarDelegate.h"
#include "social/dashboard/tabs/ZDTabBarItem.h"

class ZDTabBar : public ui::View {
 public:
  explicit ZDTabBar(ui::Rect frame = {});

  // Adders: a tab with a page by short name (and the page used before approval), or a segment.
  ZDTabBarItem& addViewController(const std::string& viewControllerName, const std::string& name,
                                  ns::Ref<ui::Image> activeImage, ns::Ref<ui::Image> inactiveImage,
                                  ns::Ref<ui::Image> disabledImage,
                                  std::optional<std::string> disabledViewControllerName = std::nullopt);
  ZDTabBarItem& addSegmentNamed(const std::string& name, ns::Ref<ui::Image> activeImage,
                                ns::Ref<ui::Image> inactiveImage, ns::Ref<ui::Image> disabledImage);

  // Shows a tab: the others turn inactive; a second tap (or showAtRoot) pops its stack to the root.
  void showTab(ZDTabBarItem& tab, bool showAtRoot = false, bool notifyDelegate = true);
  void showTabAtIndex(std::size_t index, bool showAtRoot = false, bool notifyDelegate = true);
  // Every item of that name.
  void showTabNamed(const std::string& name, bool showAtRoot = false, bool notifyDelegate = true);
  // Every item with that page name.
  void showTabViewControllerNamed(const std::string& viewControllerName, bool showAtRoot = false,
                                  bool notifyDelegate = true);

  void disableTab(ZDTabBarItem& tab, bool notifyDelegate = true);
  void disableTabAtIndex(std::size_t index, bool notifyDelegate = true);
  void disableTabNamed(const std::string& name, bool notifyDelegate = true);
  void disableTabViewControllerNamed(const std::string& viewControllerName, bool notifyDelegate = true);
  void enableAllTabs();

  // Releases the tab's page (its stack popped to the root first); it loads again when next shown.
  void unloadTabBarItem(ZDTabBarItem& tab);
  // The selected tab comes back freshly loaded; the only tab is left alone (logged).
  void unloadTabBarItemNamed(const std::string& viewControllerName);
  void unloadAllInactiveTabs();
  void forceUnloadAllTabs();

  // The badge of the first item of that name; nothing when there is none.
  void setBadgeValue(int value, const std::string& itemName);
  void hideTabBar();
  void showTabBar();
  // Overlapping tabs stack toward the selected one.
  void updateZOrder();
  void layoutSubviews() override;
  // The tab's page by name: the delegate's, else the controller loader's.
  ns::Ref<ui::ViewController> loadTabItemViewController(const std::string& viewControllerName,
                                                        ZDTabBarItem& tab);

  const std::vector<ns::Ref<ZDTabBarItem>>& items() const { return mItems; }
  ZDTabBarItem* selectedTab() const { return mSelectedTab; }
  ui::ViewController* selectedViewController() const;
  ZDTabBarDelegate* delegate() const { return mDelegate; }
  void setDelegate(ZDTabBarDelegate* delegate) { mDelegate = delegate; }
  ui::ImageView& backgroundImageView() const { return *mBackgroundImageView; }
  ns::Ref<ui::Image> backgroundImage() const { return mBackgroundImageView->image(); }
  void setBackgroundImage(ns::Ref<ui::Image> image) { mBackgroundImageView->setImage(std::move(image)); }

  // Look and placement, read by the items.
  int style = 0;
  ui::Colour inactiveTextColor = ui::Colour::grey(0.5, 1);
  std::optional<ui::Colour> inactiveShadowColor;
  ui::Colour activeTextColor = ui::Colour::white();
  std::optional<ui::Colour> activeShadowColor;
  ui::Colour disabledTextColor = ui::Colour::grey(0.25, 1);
  std::optional<ui::Colour> disabledShadowColor;
  ui::Point badgeOffset{20, -15};
  bool placeBadgeTopRight = true;
  ns::Ref<ui::Image> dividerImage;
  ns::Ref<ui::Image> activeItemBackgroundImage;
  ns::Ref<ui::Image> inactiveItemBackgroundImage;
  ns::Ref<ui::Image> disabledItemBackgroundImage;
  ns::Ref<ui::Image> hitOverlayImage;
  ns::Ref<ui::Image> disabledOverlayIconImage;
  double leftPadding = 0;
  double rightPadding = 0;
  double overlap = 0;
  ui::Rect labelPadding;
  bool pulse = false;
  ui::TextAlignment textAlignment = ui::TextAlignment::Center;
  bool changeZOrderOnTap = true;

  static constexpr const char* kHideAnimation = "hideZDTabBar";
  static constexpr const char* kShowAnimation = "showZDTabBar";

 protected:
  ~ZDTabBar() override;

 private:
  ZDTabBarItem& addItem(ns::Ref<ZDTabBarItem> item);
  void placeSelectedPage(bool barShown);

  ns::Ref<ui::ImageView> mBackgroundImageView;
  std::vector<ns::Ref<ZDTabBarItem>> mItems;
  ZDTabBarItem* mSelectedTab = nullptr;
  ZDTabBarDelegate* mDelegate = nullptr;
};
