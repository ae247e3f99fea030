// ZDFacebookAccountLoginController: signs in with, or connects, the player's Facebook account (page
// "FacebookAccountLogin", layout of the same name). It has no fields: once the Facebook login has
// succeeded the player sends the form with its button. Connecting also sends
// "enable_stream_integration" (the switch); signing in hides the switch, its label and the
// find-friends text. Main thread.
#pragma once

#include "platform/ui/controls/Switch.h"
#include "platform/ui/text/Label.h"
#include "social/pages/firstrun/ZDFacebookAccountController.h"

class ZDFacebookAccountLoginController : public ZDFacebookAccountController {
 public:
  ZDFacebookAccountLoginController();

  void setFindFriendsLabel(ns::Ref<ui::Label> label) { mFindFriendsLabel = std::move(label); }
  void setStreamIntegrationLabel(ns::Ref<ui::Label> label) { mStreamIntegrationLabel = std::move(label); }
  void setStreamIntegrationSwitch(ns::Ref<ui::Switch> toggle) { mStreamIntegrationSwitch = std::move(toggle); }
  ui::Switch* streamIntegrationSwitch() const { return mStreamIntegrationSwitch.get(); }

  void addHiddenParameters(ZDHttpNestedQueryStringWriter& writer) override;
  void viewWillAppear(bool animated) override;

  static void registerClass();

 protected:
  ~ZDFacebookAccountLoginController() override = default;

 private:
  ns::Ref<ui::Label> mFindFriendsLabel;
  ns::Ref<ui::Label> mStreamIntegrationLabel;
  ns::Ref<ui::Switch> mStreamIntegrationSwitch;
};
