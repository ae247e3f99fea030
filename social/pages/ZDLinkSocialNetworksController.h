// ZDLinkSocialNetworksController: the page offering to link social networks after a login (page
// "LinkSocialNetworks"), shown at most once per process: loading its view marks it seen. This least
// form draws nothing and stays until its flow closes; then the flow's complete callback runs, once.
// Main thread.
#pragma once

#include "foundation/common/ZDCallbackable.h"
#include "foundation/common/ZDDelegate.h"
#include "ui/ViewController.h"

class ZDLinkSocialNetworksController final : public ui::ViewController, public ZDCallbackable {
 public:
  static ns::Ref<ZDLinkSocialNetworksController> page();

  static bool hasSessionSeenLinkSocialNetworksScreen();
  static void invalidateSessionSeenLinkSocialNetworksScreen();

  void setCompleteDelegate(const ZDDelegate& complete) { complete_ = complete; }
  bool canReceiveCallbacksNow() override { return true; }
  void viewDidDisappear(bool animated) override;

 protected:
  void viewDidLoad() override;

 private:
  ZDLinkSocialNetworksController() = default;
  ~ZDLinkSocialNetworksController() override = default;

  ZDDelegate complete_;
  bool completed_ = false;
};
