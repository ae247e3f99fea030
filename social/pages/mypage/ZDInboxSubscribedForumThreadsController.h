// ZDInboxSubscribedForumThreadsController: the inbox's list of the forum threads the player starred
// (page "InboxSubscribedForumThreads", titled "Starred Threads"). Main thread.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/pages/mypage/ZDInboxController.h"

class ZDInboxSubscribedForumThreadsController final : public ZDInboxController {
 public:
  static ns::Ref<ZDInboxSubscribedForumThreadsController> page();

  std::string getNoDataFoundMessage() override { return "You haven't starred any forum threads."; }
  void viewWillAppear(bool animated) override;

 protected:
  bool keepsSubscription(const ZDSubscription& subscription) const override {
    return subscription.isForumThread();
  }
  void publishUnreadCount(int count) override;

 private:
  ZDInboxSubscribedForumThreadsController() = default;
  ~ZDInboxSubscribedForumThreadsController() override = default;
};
