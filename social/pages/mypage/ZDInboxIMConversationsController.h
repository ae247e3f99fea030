// ZDInboxIMConversationsController: the inbox's list of the player's conversations (page
// "InboxIMConversations", titled "IM Conversations"), with a compose button that opens the friend
// picker and starts a conversation with the friend chosen; the compose button stays disabled while
// the picker shows. Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "social/dashboard/pages/ZDFriendPickerController.h"
#include "social/pages/mypage/ZDInboxController.h"

class ZDInboxIMConversationsController final : public ZDInboxController, public ZDFriendPickerDelegate {
 public:
  static ns::Ref<ZDInboxIMConversationsController> page();

  std::string getNoDataFoundMessage() override {
    return "You don't have any active IM conversations. Send a message to a friend by pressing the compose "
           "button.";
  }
  void viewWillAppear(bool animated) override;

  // The compose button: disabled while the friend picker shows.
  void _newMessagePressed();
  ui::BarButtonItem* composeButton() const { return mComposeButton.get(); }
  void pickerFinishedWithSelectedUser(ZDUser& user) override;
  void pickerCancelled() override;

 protected:
  void loadView() override;
  bool keepsSubscription(const ZDSubscription& subscription) const override {
    return subscription.isConversation();
  }
  void publishUnreadCount(int count) override;

 private:
  ZDInboxIMConversationsController() = default;
  ~ZDInboxIMConversationsController() override = default;

  ns::Ref<ui::BarButtonItem> mComposeButton;
};
