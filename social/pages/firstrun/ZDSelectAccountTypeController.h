// ZDSelectAccountTypeController: chooses the social network to sign in with (page
// "SelectAccountType", layout of the same name). Each network's button loads the page
// "<Network>AccountLogin" and hands it this page's completion and cancel delegates. While it shows,
// the intro flow takes the full screen. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "social/pages/firstrun/ZDAccountSetupBaseController.h"

class ZDSelectAccountTypeController : public ZDAccountSetupBaseController {
 public:
  ZDSelectAccountTypeController();

  void setFacebookButton(ns::Ref<ui::Button> button) { mFacebookButton = std::move(button); }
  void setTwitterButton(ns::Ref<ui::Button> button) { mTwitterButton = std::move(button); }
  void setZuraDuzavNotice(ns::Ref<ui::Label> label) { mZuraDuzavNotice = std::move(label); }
  void setSocialNetworkNotice(ns::Ref<ui::Label> label) { mSocialNetworkNotice = std::move(label); }
  ui::Button* facebookButton() const { return mFacebookButton.get(); }
  ui::Button* twitterButton() const { return mTwitterButton.get(); }

  // Binds the two buttons for touch-up-inside.
  void registerActionsNow() override;
  void _onPressedTwitter();
  void _onPressedFacebook();

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  static void registerClass();

 protected:
  ~ZDSelectAccountTypeController() override = default;

 private:
  void _pushAccountSetupControllerFor(const std::string& network);
  void bindButton(ui::Button* button, std::optional<int>& binding, void (ZDSelectAccountTypeController::*pressed)());

  ns::Ref<ui::Button> mFacebookButton;
  ns::Ref<ui::Button> mTwitterButton;
  ns::Ref<ui::Label> mZuraDuzavNotice;
  ns::Ref<ui::Label> mSocialNetworkNotice;
  std::optional<int> mTwitterAction;
  std::optional<int> mFacebookAction;
};
