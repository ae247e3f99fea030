// ZDTabbedDashboardController: the dashboard hub (page "TabbedDashboard"): three tabs, "GameProfile",
// "MyRivez" and "GameDiscovery", each a framed navigation stack over the page of the tab's name (a
// plain titled page when no such page is registered). "GameProfile" is both the default and the
// offline tab. This least form draws nothing: it selects, pops and switches modes, and records each
// call ("showTab <name>", "setOnlineMode", "setOfflineMode", "presentModalContentController"). Main thread.
#pragma once

#include <string>
#include <vector>

#include "core/ZDTabbedDashboardBase.h"
#include "ui/ZDCallRecord.h"
#include "ui/ZDFramedNavigationController.h"

class ZDTabbedDashboardController final : public ZDTabbedDashboardBase, public ZDCallRecord {
 public:
  static ns::Ref<ZDTabbedDashboardController> dashboard();

  ui::ViewController* selectedViewController() const override;
  std::vector<ui::ViewController*> tabViewControllers() const override;
  bool showTabViewControllerNamed(const std::string& name, bool showAtRoot) override;
  std::string defaultTab() const override { return "GameProfile"; }
  std::string offlineTab() const override { return "GameProfile"; }
  void setOnlineMode() override;
  void setOfflineMode() override;
  void presentModalContentController() override { record("presentModalContentController"); }

  // The selected tab's name.
  const std::string& selectedTabName() const { return names_[selected_]; }
  bool isOnlineMode() const { return onlineMode_; }

 private:
  ZDTabbedDashboardController();
  ~ZDTabbedDashboardController() override = default;

  std::vector<std::string> names_;
  std::vector<ns::Ref<ZDFramedNavigationController>> tabs_;
  size_t selected_ = 0;
  bool onlineMode_ = true;
};
