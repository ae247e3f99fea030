// ZDInboxController: the base of the inbox's two lists (pages "InboxIMConversations" and
// "InboxSubscribedForumThreads"): the player's subscriptions from the server, a page at a time,
// each list keeping only its own kind and publishing how many of them have unread posts. A thread
// row opens the thread, a conversation row the conversation; a conversation row expands into an
// action row whose delete button, once confirmed ("Deleting IM"), deletes it on the server and
// reloads the list. A list given a user to talk to does not load by itself: it starts the
// conversation when it appears and pushes it, then drops the user.
//
//   no pending user --beginConversationWith--> pending --appears: start--> reply of one
//   conversation: pushed, no pending user | failure, or a reply of none or several: "Error"
//   alert, no pending user
//
// Presence asks the list on top to reload when a post arrives. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "platform/ui/alerts/ActionSheet.h"
#include "social/core/hooks/ZDInboxControllerBase.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/services/common/ZDUser.h"
#include "social/services/mypage/ZDSubscription.h"

class ZDInboxController : public ZDTableSequenceControllerHelper, public ZDInboxControllerBase {
 public:
  static constexpr int kDeleteActionTag = 1;

  // The conversation with the user starts when the page next appears.
  void beginConversationWith(ns::Ref<ZDUser> user);
  ZDUser* pendingConversationUser() const { return mPendingConversationUser.get(); }

  // Table page answers.
  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  std::string getNoDataFoundMessage() override { return "Your inbox is empty."; }
  bool autoLoadData() override { return !mPendingConversationUser; }
  bool shouldAlwaysRefreshWhenShown() override { return true; }
  bool allowPagination() override { return true; }
  std::optional<std::string> actionCellClassName() override { return std::string("InboxAction"); }
  void onBeforeResourcesProcessed(ZDPaginatedSeries& series) override;
  void onResourcesDownloaded(ZDPaginatedSeries& series) override;
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;
  // The action row's delete button asks to confirm; other tags do nothing.
  void actionPressedForTag(int tag, const ui::IndexPath& path) override;
  // A row shown again points its expand arrow for its row.
  void tableViewWillDisplayCell(ui::TableView& table, ui::TableViewCell& cell,
                                const ui::IndexPath& path) override;
  void reloadDataFromServer() override { ZDTableSequenceControllerHelper::reloadDataFromServer(); }

  void viewDidAppear(bool animated) override;

  // Service replies.
  void _conversationStarted(const ns::Value& series, const ns::Value& unused);
  void _conversationError(const ns::Value& failure, const ns::Value& unused);
  void deletionWasSuccessful(const ns::Value& reply, const ns::Value& unused);
  // A failed deletion leaves the list as it was.
  void deletionFailed(const ns::Value&, const ns::Value&) {}

 protected:
  ZDInboxController() = default;
  ~ZDInboxController() override = default;

  // The kind of subscription the list keeps.
  virtual bool keepsSubscription(const ZDSubscription& subscription) const = 0;
  // Stores the list's unread count (the facade posts the change).
  virtual void publishUnreadCount(int count) = 0;
  // Asks the server to start the conversation with the pending user.
  void startConversation();

 private:
  void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) override;

  ns::Ref<ZDUser> mPendingConversationUser;
  // The subscription whose action was pressed, kept rather than its row: a reload while the sheet
  // shows may put another conversation at that row.
  ns::Ref<ZDSubscription> mActionSubscription;
  ns::Ref<ui::ActionSheet> mDeleteSheet;
};
