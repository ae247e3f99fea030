// ZDGameProfileController: the game profile page, root of the dashboard's "GameProfile" tab. This
// least form draws nothing and records what it is told ("changeGameContext", "refreshView"). The
// class keeps the page a launcher pushed on the tab with the game's profile (the push data).
// Main thread.
#pragma once

#include "core/ZDGameProfilePageBase.h"
#include "ui/ZDCallRecord.h"

class ZDGameProfileController final : public ZDGameProfilePageBase, public ZDCallRecord {
 public:
  static ns::Ref<ZDGameProfileController> page();

  void changeGameContext(ns::Ref<ZDGameProfilePageInfo> info) override;
  void refreshView() override { record("refreshView"); }
  const ns::Ref<ZDGameProfilePageInfo>& gameContext() const { return context_; }

  // The page pushed over the profile and the profile it was pushed for; both null until set.
  static void setPushControllerData(ns::Ref<ui::ViewController> page, ns::Ref<ZDGameProfilePageInfo> info);
  static ui::ViewController* pushedController();
  static ZDGameProfilePageInfo* pushedGameProfileInfo();

 private:
  ZDGameProfileController();
  ~ZDGameProfileController() override;

  ns::Ref<ZDGameProfilePageInfo> context_;
};
