// ZDChatRoomController: a chat room the player joined (page "ChatRoom", cells
// "ChatRoomChatMessage"), with its message box below the table. Messages come only from the global
// poller, which runs at the chat frequency while the page is shown and stops when it goes; the
// page never asks for messages itself. Coming back to the page (after a pushed profile, say)
// rejoins the room; a rejoin the room refuses leaves the page with an alert. On a phone the table
// makes room for the keyboard, and in landscape the navigation bar goes while the keyboard is up.
//
// States: pushed --first appearance--> chat polling --disappears--> polling stopped
//         --reappears--> rejoining --joined--> chat polling | --refused--> popped. Main thread.
#pragma once

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Notification.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/pages/chat/ZDChatRoomMessageBoxController.h"
#include "social/services/chat/ZDChatRoomInstance.h"

class ZDChatRoomController final : public ZDTableSequenceControllerHelper, public ZDCustomBottomView {
 public:
  static constexpr double kKeyboardAdjustment = 85.0;
  static constexpr const char* kLostRoomTitle = "Room Full!";
  static constexpr const char* kLostRoomMessage = "Sorry, you've lost your spot due to inactivity.";

  static ns::Ref<ZDChatRoomController> page();

  ZDChatRoomInstance* roomInstance() const { return mRoomInstance.get(); }
  void setRoomInstance(ns::Ref<ZDChatRoomInstance> room) { mRoomInstance = std::move(room); }
  ZDChatRoomMessageBoxController* messageBox() const { return mMessageBox.get(); }
  bool didScrollToBottom() const { return mDidScrollToBottom; }

  // Table page answers.
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  std::string getNoDataFoundMessage() override;
  bool isNewContentShownAtBottom() override { return true; }
  bool shouldRefreshAfterNotification() override { return true; }
  std::string getNotificationToRefreshAfter() override;
  void onResourcesDownloaded(ZDPaginatedSeries& series) override;
  // The message box in a view of its size, below the table.
  ui::View* getBottomView() override;

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void _rejoinedRoom(const ns::Value& reply, const ns::Value& unused);
  void _failedRejoiningRoom(const ns::Value& failure, const ns::Value& unused);

 protected:
  void viewDidLoad() override;

 private:
  ZDChatRoomController() = default;
  ~ZDChatRoomController() override;

  void rejoinRoom();
  void keyboardWillShow(const ns::Notification& notification);
  void keyboardWillHide(const ns::Notification& notification);
  void setTopBarsVisible(bool visible);
  void stopObserving();

  ns::Ref<ZDChatRoomInstance> mRoomInstance;
  ns::Ref<ZDChatRoomMessageBoxController> mMessageBox;
  ns::Ref<ui::View> mBottomView;
  bool mKeyboardShown = false;
  bool mHasAppearedBefore = false;
  bool mDidScrollToBottom = false;
};
