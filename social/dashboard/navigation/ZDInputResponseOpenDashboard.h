// ZDInputResponseOpenDashboard: a tap opens the dashboard on a tab, with a page on top when one is
// named or given. A named page is loaded on the first tap and reused on later ones. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/views/ViewController.h"
#include "social/dashboard/banners/ZDNotificationInputResponse.h"

class ZDInputResponseOpenDashboard final : public ZDNotificationInputResponse {
 public:
  // The tab to start on and the short name of the page to show on it (none: the tab alone).
  ZDInputResponseOpenDashboard(std::optional<std::string> tab, std::optional<std::string> controllerName);
  // The tab and a page already made.
  ZDInputResponseOpenDashboard(std::optional<std::string> tab, ns::Ref<ui::ViewController> controller);

  void respondToInput() override;
  const ns::Ref<ui::ViewController>& startingController() const { return mStartingController; }

 private:
  ~ZDInputResponseOpenDashboard() override = default;

  std::optional<std::string> mStartingTab;
  std::optional<std::string> mControllerName;
  ns::Ref<ui::ViewController> mStartingController;
};
