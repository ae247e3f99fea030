// ZDLinkSocialNetworksController: the last page of the first-run flow (page "LinkSocialNetworks"):
// it offers to connect Facebook and Twitter (a button only while that network is not linked; its
// friend importer, which works on this page's stack, opens the network's login page) and to share
// location and online status. "Skip", its only exit, sends the
// settings whose switches the player changed, marks the page done for the account, goes on to
// "GameCenterIntegration" when the game uses the game network or closes the flow, and runs the
// completion delegate. Appearing marks the page seen in this process, so the facade opens it by
// itself at most once per run. Main thread.
#pragma once

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/pages/friends/ZDFriendImporter.h"

class ZDLinkSocialNetworksController final : public ZDViewController {
 public:
  // The user option "distance unit" value that means location is not shared.
  static constexpr int kLocationNotSharedUnit = 1;

  static ns::Ref<ZDLinkSocialNetworksController> page();

  static bool hasSessionSeenLinkSocialNetworksScreen();
  static void invalidateSessionSeenLinkSocialNetworksScreen();

  void setCompleteDelegate(const ZDDelegate& complete) { mOnCompletionDelegate = complete; }

  void setAppNameLabel(ns::Ref<ui::Label> label) { mAppNameLabel = std::move(label); }
  void setBtnConnectFacebook(ns::Ref<ui::Button> button) { mBtnConnectFacebook = std::move(button); }
  void setBtnConnectTwitter(ns::Ref<ui::Button> button) { mBtnConnectTwitter = std::move(button); }
  void setShareLocationSwitch(ns::Ref<ui::Switch> toggle) { mShareLocationSwitch = std::move(toggle); }
  void setShareOnlineStatusSwitch(ns::Ref<ui::Switch> toggle) { mShareOnlineStatusSwitch = std::move(toggle); }
  ui::Label* appNameLabel() const { return mAppNameLabel.get(); }
  ui::Button* btnConnectFacebook() const { return mBtnConnectFacebook.get(); }
  ui::Button* btnConnectTwitter() const { return mBtnConnectTwitter.get(); }
  ui::Switch* shareLocationSwitch() const { return mShareLocationSwitch.get(); }
  ui::Switch* shareOnlineStatusSwitch() const { return mShareOnlineStatusSwitch.get(); }

  // Button actions.
  void onImportFromFacebook() { mImporter->importFromFacebook(); }
  void onImportFromTwitter() { mImporter->importFromTwitter(); }
  void onSkip();

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  static void registerClass();

 private:
  ZDLinkSocialNetworksController();
  ~ZDLinkSocialNetworksController() override;

  ns::Ref<ui::Label> mAppNameLabel;
  ns::Ref<ZDFriendImporter> mImporter;
  ns::Ref<ui::Button> mBtnConnectFacebook;
  ns::Ref<ui::Button> mBtnConnectTwitter;
  ns::Ref<ui::Switch> mShareLocationSwitch;
  ns::Ref<ui::Switch> mShareOnlineStatusSwitch;
  bool mShareLocationOriginalState = true;
  bool mShareOnlineStatusOriginalState = true;
  ZDDelegate mOnCompletionDelegate;
};
