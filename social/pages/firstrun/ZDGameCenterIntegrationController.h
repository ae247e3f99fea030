// ZDGameCenterIntegrationController: the page after "LinkSocialNetworks" when the game uses the game
// network (page "GameCenterIntegration"): it names the game and its continue button (action
// "onContinue") ends the first-run flow. Main thread.
#pragma once

#include "platform/ui/text/Label.h"
#include "social/dashboard/core/ZDViewController.h"

class ZDGameCenterIntegrationController final : public ZDViewController {
 public:
  static ns::Ref<ZDGameCenterIntegrationController> page();

  void setNowPlayingLabel(ns::Ref<ui::Label> label) { nowPlayingLabel_ = std::move(label); }
  ui::Label* nowPlayingLabel() const { return nowPlayingLabel_.get(); }

  void onContinue();

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  static void registerClass();

 private:
  ZDGameCenterIntegrationController();
  ~ZDGameCenterIntegrationController() override = default;

  ns::Ref<ui::Label> nowPlayingLabel_;
};
