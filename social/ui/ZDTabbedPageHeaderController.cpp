// The segmented page header.
#include "ui/ZDTabbedPageHeaderController.h"

// Maps segment names to callbacks and serves as the tab bar's delegate: the bar reports a chosen
// segment by name, and the matching callback runs on the target if that is still alive. The bar
// must be set before addTab, which does nothing without one.
ZDTabbedPageHeaderController::ZDTabbedPageHeaderController() : ui::ViewController("TabbedPageHeader") {}

ZDTabbedPageHeaderController::~ZDTabbedPageHeaderController() {
  // The bar is reference-counted and can outlive this header, so it must not keep pointing at it.
  if (mTabBar) mTabBar->setDelegate(nullptr);
}

void ZDTabbedPageHeaderController::setTabBar(ns::Ref<ZDTabBar> bar) {
  if (mTabBar) mTabBar->setDelegate(nullptr);
  mTabBar = std::move(bar);
  if (mTabBar) mTabBar->setDelegate(this);
}

void ZDTabbedPageHeaderController::addTab(const std::string& name, Callback selected) {
  if (!mTabBar) return;
  // Read before the insertion below, after which the map is no longer empty.
  const bool first = mTabCallbacks.empty();
  mTabCallbacks[name] = std::move(selected);
  mTabBar->addSegmentNamed(name, nullptr, nullptr, nullptr);
  if (first) mTabBar->showTabNamed(name, false, false);
}

void ZDTabbedPageHeaderController::showTab(const std::string& name) {
  if (mTabBar) mTabBar->showTabNamed(name, false, false);
}

void ZDTabbedPageHeaderController::setBadgeValue(int value, const std::string& tabName) {
  if (mTabBar) mTabBar->setBadgeValue(value, tabName);
}

void ZDTabbedPageHeaderController::tabBarDidSelectTabNamed(ZDTabBar&, const std::string& name) {
  const auto callback = mTabCallbacks.find(name);
  // The strong reference keeps the target alive until the callback returns, even if the callback
  // drops the last other one.
  ns::Ref<ns::Object> target = mCallbackTarget.lock();
  if (callback != mTabCallbacks.end() && callback->second && target) callback->second(*target);
}

void ZDTabbedPageHeaderController::resizeView(ui::View& tableView) {
  ui::View& header = view();
  header.setFrame(ui::Rect{{0, 0}, {tableView.frame().size.width, header.frame().size.height}});
}
