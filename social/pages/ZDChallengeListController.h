// ZDChallengeListController: the list of the player's challenges (page "ChallengeList"). This least
// form draws and loads nothing; it is the page the detail page stands on. Main thread.
#pragma once

#include "ui/ViewController.h"

class ZDChallengeListController final : public ui::ViewController {
 public:
  static ns::Ref<ZDChallengeListController> page();

 private:
  ZDChallengeListController() = default;
  ~ZDChallengeListController() override = default;
};
