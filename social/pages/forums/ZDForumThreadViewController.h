// ZDForumThreadViewController: the posts of one forum thread (page "ForumThreadView", titled with
// the thread), a page at a time, under a subscribe button as every section's leading cell
// ("ForumSubscribeButton"). The reply button opens the reply form unless the thread is locked; a
// post opens its author's profile, from which the post can be reported. Subscribing flips the
// thread's flag only once the server has agreed. The announcement detail page is a thread view.
// Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "platform/ui/controls/Button.h"
#include "social/dashboard/tables/ZDTableSequenceControllerHelper.h"
#include "social/services/forums/ZDForumThread.h"
#include "social/services/forums/ZDForumTopic.h"

class ZDForumThreadViewController : public ZDTableSequenceControllerHelper {
 public:
  static constexpr const char* kSubscribedTitle = "Remove From My Conversations    ";
  static constexpr const char* kUnsubscribedTitle = "Add To My Conversations    ";
  static constexpr const char* kSubscribedImage = "ZDButtonStarFilledSmall.png";
  static constexpr const char* kUnsubscribedImage = "ZDButtonStarEmptySmall.png";
  static constexpr const char* kReplyImage = "ZDButtonReplyToThread.png";

  static ns::Ref<ZDForumThreadViewController> page();
  // The page loaded by name for the thread of the topic (+threadView:topic:).
  static ns::Ref<ZDForumThreadViewController> threadView(ns::Ref<ZDForumThread> thread,
                                                         ns::Ref<ZDForumTopic> topic);

  ZDForumThread* thread() const { return mThread.get(); }
  // Also the title and the subscribe button.
  void setThread(ns::Ref<ZDForumThread> thread);
  ZDForumTopic* topic() const { return mTopic.get(); }
  void setTopic(ns::Ref<ZDForumTopic> topic) { mTopic = std::move(topic); }
  ui::Button* subscribeButton() const { return mSubscribeButton.get(); }
  void setSubscribeButton(ns::Ref<ui::Button> button);
  bool hideSubscribeAndReplyButtons() const { return mHideSubscribeAndReplyButtons; }
  void setHideSubscribeAndReplyButtons(bool hide) { mHideSubscribeAndReplyButtons = hide; }

  void doIndexActionOnSuccess(const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void doIndexActionWithPage(int page, const ZDDelegate& onSuccess, const ZDDelegate& onFailure) override;
  void populateResourceMap(ZDResourceControllerMap& map) override;
  std::string getNoDataFoundMessage() override { return "There are no available posts"; }
  bool usePlainTableSectionHeaders() override { return true; }
  std::optional<std::string> getLeadingCellControllerNameForSection(ZDTableSectionDescription&) override {
    return std::string("ForumSubscribeButton");
  }
  void onCellWasClicked(ns::Object* item, const ui::IndexPath& path) override;

  // The reply button: the reply form, or the locked alert.
  void _reply();
  // The subscribe button: asks the server to subscribe or unsubscribe.
  void _subscribe();
  void setSubscribeButtonForSubscriptionStatus(bool subscribed);

  void viewWillAppear(bool animated) override;

  // Subscription replies.
  void _subscriptionChanged(const ns::Value& reply, const ns::Value& unused);
  void _subscriptionFailed(const ns::Value& failure, const ns::Value& unused);

 protected:
  ZDForumThreadViewController() = default;
  ~ZDForumThreadViewController() override = default;

 private:
  ns::Ref<ZDForumThread> mThread;
  ns::Ref<ZDForumTopic> mTopic;
  ns::Ref<ui::Button> mSubscribeButton;
  bool mHideSubscribeAndReplyButtons = false;
};
