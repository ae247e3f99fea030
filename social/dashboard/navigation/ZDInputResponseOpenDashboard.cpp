// ZDInputResponseOpenDashboard: loading the page once and opening the dashboard.
#include "social/dashboard/navigation/ZDInputResponseOpenDashboard.h"

#include <vector>

#include "social/core/facade/ZuraDuzav.h"
#include "social/dashboard/navigation/ZDControllerLoader.h"

// Opens the dashboard on the stored tab, with at most one page on top. One constructor keeps a
// name that the first tap turns into a page, the other takes a finished page, so no load happens.
ZDInputResponseOpenDashboard::ZDInputResponseOpenDashboard(std::optional<std::string> tab,
                                                           std::optional<std::string> controllerName)
    : mStartingTab(std::move(tab)), mControllerName(std::move(controllerName)) {}

ZDInputResponseOpenDashboard::ZDInputResponseOpenDashboard(std::optional<std::string> tab,
                                                           ns::Ref<ui::ViewController> controller)
    : mStartingTab(std::move(tab)), mStartingController(std::move(controller)) {}

void ZDInputResponseOpenDashboard::respondToInput() {
  // A load that gives null leaves the member empty, so the next tap tries again.
  if (mControllerName && !mStartingController)
    mStartingController = ZDControllerLoader::load(*mControllerName);
  // An empty list opens the tab alone.
  std::vector<ns::Value> pages;
  if (mStartingController) pages.emplace_back(ns::Ref<ns::Object>(mStartingController));
  ZuraDuzav::launchDashboardWithDelegate(nullptr, mStartingTab, pages);
}
