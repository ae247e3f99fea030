// ZDEnableZuraDuzavInDashboardController: what the game's tab shows before the player has approved
// the platform (page "EnableZuraDuzavInDashboard"). Enabling approves, runs the account flow in an
// intro container over the dashboard and, once that flow ends, rebuilds every tab online. When the
// game has leaderboards the player may look at them as the device holds them. Without a server
// configured there is nothing to enable: the pitch says so and the enable button is hidden. Its
// layout has the outlets "appNameLabel", "pitchLabel", "enableZuraDuzavButton" and
// "leaderboardsButton" and the actions "clickedEnableZuraDuzav" and "clickedLeaderboards". Main
// thread.
#pragma once

#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/foundation/common/ZDCallbackable.h"

class ZDEnableZuraDuzavInDashboardController final : public ZDViewController, public ZDCallbackable {
 public:
  ZDEnableZuraDuzavInDashboardController();
  static ns::Ref<ZDEnableZuraDuzavInDashboardController> page();

  void clickedEnableZuraDuzav();
  void clickedLeaderboards();

  ui::Label* appNameLabel() const { return appNameLabel_.get(); }
  ui::Label* pitchLabel() const { return pitchLabel_.get(); }
  ui::Button* enableZuraDuzavButton() const { return enableZuraDuzavButton_.get(); }
  ui::Button* leaderboardsButton() const { return leaderboardsButton_.get(); }
  void setAppNameLabel(ns::Ref<ui::Label> label) { appNameLabel_ = std::move(label); }
  void setPitchLabel(ns::Ref<ui::Label> label) { pitchLabel_ = std::move(label); }
  void setEnableZuraDuzavButton(ns::Ref<ui::Button> button) { enableZuraDuzavButton_ = std::move(button); }
  void setLeaderboardsButton(ns::Ref<ui::Button> button) { leaderboardsButton_ = std::move(button); }

  bool canReceiveCallbacksNow() override { return true; }
  void viewWillAppear(bool animated) override;

 protected:
  void viewDidLoad() override;
  ~ZDEnableZuraDuzavInDashboardController() override = default;

 private:
  // The account flow has ended: every tab is built again, now with the online pages.
  void switchToOnlineMode(const ns::Value&, const ns::Value&);

  ns::Ref<ui::Label> appNameLabel_;
  ns::Ref<ui::Label> pitchLabel_;
  ns::Ref<ui::Button> enableZuraDuzavButton_;
  ns::Ref<ui::Button> leaderboardsButton_;
};
