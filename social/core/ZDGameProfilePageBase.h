// ZDGameProfilePageBase: the game profile page (root of the "GameProfile" tab) as the facade drives
// it. The pages supply the class. Main thread.
#pragma once

#include "ns/Ref.h"
#include "ui/ViewController.h"

class ZDGameProfilePageInfo;

class ZDGameProfilePageBase : public ui::ViewController {
 public:
  // Shows the profile of the given game (changeGameContext:).
  virtual void changeGameContext(ns::Ref<ZDGameProfilePageInfo> info) = 0;
  virtual void refreshView() = 0;

 protected:
  ~ZDGameProfilePageBase() override = default;
};
