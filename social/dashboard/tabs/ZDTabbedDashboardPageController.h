// ZDTabbedDashboardPageController: the page stack of one tab of the tabbed dashboard: a framed
// navigation stack whose root is the tab's page, loaded by its short name. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/dashboard/navigation/ZDFramedNavigationController.h"

class ZDTabbedDashboardPageController final : public ZDFramedNavigationController {
 public:
  // The stack with the named page pushed without animation; empty when the name loads nothing.
  static ns::Ref<ZDTabbedDashboardPageController> pageWithController(const std::string& name);
  static ns::Ref<ZDTabbedDashboardPageController> pageWithInstantiatedController(ns::Ref<ui::ViewController> page);

 private:
  ZDTabbedDashboardPageController() : ZDFramedNavigationController(nullptr) {}
  ~ZDTabbedDashboardPageController() override = default;
  // The visible page's own right button stays in front of the title too.
  void orderViewDepths() override;
};
