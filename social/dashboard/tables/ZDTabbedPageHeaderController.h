// ZDTabbedPageHeaderController: a table page's header made of a row of segments (a tab bar from its
// interface file, page "TabbedPageHeader": a segment strip across the header's view, 33 points high
// or 40 on a large screen), each with a call to make on the callback target when it is chosen. The
// first segment added is shown at once, without a call. The target is not retained. Main thread.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/views/ViewController.h"
#include "social/dashboard/tables/ZDTableControllerHelper.h"
#include "social/dashboard/tabs/ZDTabBar.h"

class ZDTabbedPageHeaderController : public ui::ViewController,
                                     public ZDTabBarDelegate,
                                     public ZDTableControllerHeader {
 public:
  using Callback = std::function<void(ns::Object& target)>;

  ZDTabbedPageHeaderController() = default;

  // The class with its "tabBar" outlet and the page's interface files (plain and large-screen).
  static void registerInterfaceFiles(const std::string& assetFileSuffix);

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
  // Made from the class alone: the same layout with the controller as owner.
  void loadView() override;

 private:
  std::map<std::string, Callback> mTabCallbacks;
  ns::Ref<ZDTabBar> mTabBar;
  ns::Weak<ns::Object> mCallbackTarget;
};
