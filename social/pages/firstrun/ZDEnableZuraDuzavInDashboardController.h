// ZDEnableZuraDuzavInDashboardController: what the game's tab shows before the player has approved
// the platform (page "EnableZuraDuzavInDashboard"). Enabling approves, runs the account flow in an
// intro container over the dashboard and, once that flow ends, rebuilds every tab online. When the
// game has leaderboards the player may look at them as the device holds them. Without a server
// configured there is nothing to enable: the page says what the device keeps, the enable button is
// hidden and the device's achievements (when the game has them) take its place. Its layout has the
// outlets "appNameLabel", "pitchLabel", "enableZuraDuzavButton", "leaderboardsButton" and
// "achievementsButton" (the buttons in one row) and the actions "clickedEnableZuraDuzav",
// "clickedLeaderboards" and "clickedAchievements". Main thread.
#pragma once

#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/foundation/common/ZDCallbackable.h"

class ZDEnableZuraDuzavInDashboardController final : public ZDViewController, public ZDCallbackable {
 public:
  // What the page says where no server is configured.
  static constexpr const char* kNoServerHeadlineSuffix = " on This Device";
  // The last sentence starts a line: so laid out, the option's name is not broken in two.
  static constexpr const char* kNoServerPitch =
      "No ZuraDuzav server is configured, so nothing is looked up or sent: your scores and achievements "
      "are kept on this device.\nTo use ZuraDuzav, start the game with --server-url.";
  // Between the two buttons of the row, in points.
  static constexpr double kButtonGap = 8;

  ZDEnableZuraDuzavInDashboardController();
  static ns::Ref<ZDEnableZuraDuzavInDashboardController> page();

  void clickedEnableZuraDuzav();
  void clickedLeaderboards();
  void clickedAchievements();

  ui::Label* appNameLabel() const { return appNameLabel_.get(); }
  ui::Label* pitchLabel() const { return pitchLabel_.get(); }
  ui::Button* enableZuraDuzavButton() const { return enableZuraDuzavButton_.get(); }
  ui::Button* leaderboardsButton() const { return leaderboardsButton_.get(); }
  ui::Button* achievementsButton() const { return achievementsButton_.get(); }
  void setAppNameLabel(ns::Ref<ui::Label> label) { appNameLabel_ = std::move(label); }
  void setPitchLabel(ns::Ref<ui::Label> label) { pitchLabel_ = std::move(label); }
  void setEnableZuraDuzavButton(ns::Ref<ui::Button> button) { enableZuraDuzavButton_ = std::move(button); }
  void setLeaderboardsButton(ns::Ref<ui::Button> button) { leaderboardsButton_ = std::move(button); }
  void setAchievementsButton(ns::Ref<ui::Button> button) { achievementsButton_ = std::move(button); }

  bool canReceiveCallbacksNow() override { return true; }
  // Shows the buttons that apply: two side by side in the middle of the row, or one in its middle.
  void viewWillAppear(bool animated) override;

 protected:
  void viewDidLoad() override;
  ~ZDEnableZuraDuzavInDashboardController() override = default;

 private:
  // The account flow has ended: every tab is built again, now with the online pages.
  void switchToOnlineMode(const ns::Value&, const ns::Value&);
  // Loads the page, gives it the game's stored profile and pushes it on this page's stack; the page,
  // or null when it could not be pushed.
  ns::Ref<ui::ViewController> pushGamePage(const char* name);

  ns::Ref<ui::Label> appNameLabel_;
  ns::Ref<ui::Label> pitchLabel_;
  ns::Ref<ui::Button> enableZuraDuzavButton_;
  ns::Ref<ui::Button> leaderboardsButton_;
  ns::Ref<ui::Button> achievementsButton_;
};
