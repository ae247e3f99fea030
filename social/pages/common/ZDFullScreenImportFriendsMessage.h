// ZDFullScreenImportFriendsMessage: the prompt shown in place of an empty list of friends
// ("FullscreenImportFriendsMessage", outlet "messageLabel", action "onImportFriendsPressed"): it
// names the social networks the player has not linked and opens "ImportFriends" on its owner's
// page stack. The owner is not retained. Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "platform/ui/text/Label.h"
#include "social/dashboard/core/ZDViewController.h"
#include "social/services/account/ZDUsersCredential.h"

class ZDFullScreenImportFriendsMessage final : public ZDViewController {
 public:
  static ns::Ref<ZDFullScreenImportFriendsMessage> page();
  // The variant under a titled bar ("HeaderedFullscreenImportFriendsMessage"), which stands for
  // an empty list of friends to invite.
  static ns::Ref<ZDFullScreenImportFriendsMessage> headeredPage();

  // The networks' display names in order, the last as "or %@" when there are several; two joined
  // by " ", more by ", "; "your social networkNames" for none.
  static std::string networkNames(const std::vector<ns::Ref<ZDUsersCredential>>& credentials);

  // Sets the label: the notice (followed by " " when given) and the invitation naming the networks.
  void setMissingCredentials(const std::vector<ns::Ref<ZDUsersCredential>>& credentials,
                             const std::string& notice);
  // Pushes "ImportFriends" on the owner's stack.
  void onImportFriendsPressed();

  ui::Label* messageLabel() const { return mMessageLabel.get(); }
  void setMessageLabel(ns::Ref<ui::Label> label) { mMessageLabel = std::move(label); }
  ns::Ref<ui::ViewController> owner() const { return mOwner.lock(); }
  void setOwner(ui::ViewController* owner) { mOwner = owner; }

  // Registers the class and its layouts.
  static void registerClass(const std::string& assetFileSuffix);

 private:
  explicit ZDFullScreenImportFriendsMessage(std::string layoutName);
  ~ZDFullScreenImportFriendsMessage() override = default;

  ns::Ref<ui::Label> mMessageLabel;
  ns::Weak<ui::ViewController> mOwner;
};
