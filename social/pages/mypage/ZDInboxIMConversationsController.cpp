// The conversation list and its compose button.
#include "social/pages/mypage/ZDInboxIMConversationsController.h"

#include "platform/ns/objects/Weak.h"
#include "platform/ui/views/NavigationItem.h"
#include "social/core/facade/ZuraDuzav.h"

ns::Ref<ZDInboxIMConversationsController> ZDInboxIMConversationsController::page() {
  return ns::Ref<ZDInboxIMConversationsController>::adopt(new ZDInboxIMConversationsController());
}

void ZDInboxIMConversationsController::loadView() {
  ZDInboxController::loadView();
  mComposeButton = ns::make<ui::BarButtonItem>(ui::BarButtonSystemItem::Compose);
  ns::Weak<ZDInboxIMConversationsController> weak(this);
  mComposeButton->setAction(
      [weak](ui::BarButtonItem&) {
        if (ns::Ref<ZDInboxIMConversationsController> page = weak.lock()) page->_newMessagePressed();
      },
      this);
  navigationItem().setRightBarButtonItem(mComposeButton);
}

void ZDInboxIMConversationsController::viewWillAppear(bool animated) {
  ZDInboxController::viewWillAppear(animated);
  setTitle("IM Conversations");
}

void ZDInboxIMConversationsController::publishUnreadCount(int count) { ZuraDuzav::setUnreadIMCount(count); }

void ZDInboxIMConversationsController::_newMessagePressed() {
  mComposeButton->setEnabled(false);
  ZDFriendPickerController::launchPickerWithDelegate(this, "Select a friend to message");
}

void ZDInboxIMConversationsController::pickerCancelled() { mComposeButton->setEnabled(true); }

void ZDInboxIMConversationsController::pickerFinishedWithSelectedUser(ZDUser& user) {
  showLoadingScreen();
  mComposeButton->setEnabled(true);
  beginConversationWith(ns::Ref<ZDUser>(&user));
  startConversation();
}
