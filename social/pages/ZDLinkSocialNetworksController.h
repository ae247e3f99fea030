// ZDLinkSocialNetworksController: the page offering to link social networks after a login (page
// "LinkSocialNetworks"), shown at most once per process: loading its view marks it seen. This least
// form draws nothing. Main thread.
#pragma once

#include "ui/ViewController.h"

class ZDLinkSocialNetworksController final : public ui::ViewController {
 public:
  static ns::Ref<ZDLinkSocialNetworksController> page();

  static bool hasSessionSeenLinkSocialNetworksScreen();
  static void invalidateSessionSeenLinkSocialNetworksScreen();

 protected:
  void viewDidLoad() override;

 private:
  ZDLinkSocialNetworksController() = default;
  ~ZDLinkSocialNetworksController() override = default;
};
