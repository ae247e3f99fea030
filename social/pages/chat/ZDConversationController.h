// ZDConversationController: the instant-message page, one conversation between the player and one
// other player as speech bubbles above a message box. Opened with a conversation id it loads the
// history at once; opened with a user alone it first starts the conversation on the server. After
// the first history page a poller of its own (at the chat frequency, only while the page is shown)
// adds this conversation's new posts at the bottom, and each presence change of the other player
// adds a status row at the top. A failed poll of a conversation path leaves the page.
//
// States: starting (no id) --one conversation--> loading history --page 1--> polling
//         starting --failure or not one conversation--> error page. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/runloop/Notification.h"
#include "social/core/hooks/ZDConversationControllerBase.h"
#include "social/core/requests/ZDPoller.h"
#include "social/dashboard/forms/ZDExpandableSinglelineTextField.h"
#include "social/dashboard/navigation/ZDFramedNavigationProtocols.h"
#include "social/dashboard/navigation/ZDNavigationController.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/pages/chat/ZDConversationMessageBoxController.h"

class ZDUser;

class ZDConversationController final : public ZDTableSequenceControllerHelper,
                                       public ZDConversationControllerBase,
                                       public ZDCustomBottomView,
                                       public ZDExpandableSinglelineTextFieldDelegate {
 public:
  static constexpr double kKeyboardAdjustment = 85.0;
  static constexpr const char* kStartFailedMessage = "An error occurred while initiating your IM.";

  // Text handed in goes to the message box when not empty.
  static ns::Ref<ZDConversationController> conversationWithId(std::optional<std::string> conversationId,
                                                              ns::Ref<ZDUser> user, std::string initialText = "");

  const std::optional<std::string>& conversationId() const { return mConversationId; }
  void setConversationId(std::optional<std::string> conversationId);
  ZDUser* user() const { return mConversationUser.get(); }
  // The text handed in by whoever opened the page.
  const std::string& initialText() const { return mInitialText; }
  ZDConversationMessageBoxController* messageBox() const { return mMessageBox.get(); }
  ZDPoller* poller() const { return mPoller.get(); }
  bool isInitialIndexComplete() const { return mInitialIndexComplete; }

  // Table page answers.
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  std::string getNoDataFoundMessage() override;
  bool shouldAlwaysRefreshWhenShown() override { return !mInitialIndexComplete; }
  bool isNewContentShownAtBottom() override { return true; }
  bool allowPagination() override { return false; }
  bool shouldRefreshAfterNotification() override { return true; }
  std::string getNotificationToRefreshAfter() override;
  bool isNotificationResourceValid(ns::Object& resource) override;
  void configureCell(ui::TableViewCell*, bool, bool, bool) override {}
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  ui::View* getBottomView() override;
  void multilineTextFieldDidResize(ZDExpandableSinglelineTextField& field) override;

  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // Service replies.
  void _startedConversation(const ns::Value& reply, const ns::Value& unused);
  void _errorStartingConversation(const ns::Value& failure, const ns::Value& unused);
  void _initialIndexComplete(const ns::Value& reply, const ns::Value& nextCall);

 protected:
  void viewDidLoad() override;

 private:
  ZDConversationController(std::optional<std::string> conversationId, ns::Ref<ZDUser> user,
                           std::string initialText);
  ~ZDConversationController() override;

  void updateOnlineStatus(ns::Ref<ZDUser> user, bool isOnline);
  void userDidChangePresence(const ns::Notification& notification);
  void pollingFailed(const ns::Notification& notification);
  void keyboardWillShow(const ns::Notification& notification);
  void keyboardWillHide(const ns::Notification& notification);
  void stopObserving();

  std::optional<std::string> mConversationId;
  ns::Ref<ZDUser> mConversationUser;
  std::string mInitialText;
  ns::Ref<ZDConversationMessageBoxController> mMessageBox;
  ns::Ref<ZDPoller> mPoller;
  bool mInitialIndexComplete = false;
  bool mKeyboardShown = false;
};
