// The starred thread list.
#include "social/pages/mypage/ZDInboxSubscribedForumThreadsController.h"

#include "social/core/facade/ZuraDuzav.h"

ns::Ref<ZDInboxSubscribedForumThreadsController> ZDInboxSubscribedForumThreadsController::page() {
  return ns::Ref<ZDInboxSubscribedForumThreadsController>::adopt(
      new ZDInboxSubscribedForumThreadsController());
}

void ZDInboxSubscribedForumThreadsController::viewWillAppear(bool animated) {
  ZDInboxController::viewWillAppear(animated);
  setTitle("Starred Threads");
}

void ZDInboxSubscribedForumThreadsController::publishUnreadCount(int count) {
  ZuraDuzav::setUnreadPostCount(count);
}
