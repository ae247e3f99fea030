// ZDTabbedPageHeaderController: a table page's header made of a row of segments (a tab bar from its
// interface file, "TabbedPageHeader"), each with a call to make on the callback target when it is
// chosen. The first segment added is shown at once, without a call. The target is not retained.
// Main thread.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "ns/Ref.h"
#include "ns/Weak.h"
#include "ui/ViewController.h"
#include "ui/ZDTabBar.h"
#include "ui/ZDTableControllerHelper.h"

class ZDTabbedPageHeaderController : public ui::ViewController,
                                     public ZDTabBarDelegate,
                                     public ZDTableControllerHeader {
 public:
  using Callback = std::function<void(ns::Object& target)>;

  ZDTabbedPageHeaderController();

  // A segment of that name whose choice makes the call.
  void addTab(const std::string& name, Callback selected);
  // Shows the segment without making its call.
  void showTab(const std::string& name);
  void setBadgeValue(int value, const std::string& tabName);

  ZDTabBar* tabBar() const { return mTabBar.get(); }
  void setTabBar(ns::Ref<ZDTabBar> bar);
  ns::Ref<ns::Object> callbackTarget() const { return mCallbackTarget.lock(); }
  void setCallbackTarget(ns::Object* target) { mCallbackTarget = target; }

  void tabBarDidSelectTabNamed(ZDTabBar&, const std::string& name) override;
  // The header spans the table's width at its own height.
  void resizeView(ui::View& tableView) override;

 protected:
  ~ZDTabbedPageHeaderController() override;

 private:
  std::map<std::string, Callback> mTabCallbacks;
  ns::Ref<ZDTabBar> mTabBar;
  ns::Weak<ns::Object> mCallbackTarget;
};
