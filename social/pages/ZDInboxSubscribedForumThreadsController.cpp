// The starred thread list.
#include "pages/ZDInboxSubscribedForumThreadsController.h"

#include "core/ZuraDuzav.h"

// Makes the starred thread page, an inbox page that differs from its base in its title and in
// where its unread count goes.
ns::Ref<ZDInboxSubscribedForumThreadsController> ZDInboxSubscribedForumThreadsController::page() {
  return ns::Ref<ZDInboxSubscribedForumThreadsController>::adopt(
      new ZDInboxSubscribedForumThreadsController());
}

void ZDInboxSubscribedForumThreadsController::viewWillAppear(bool animated) {
  ZDInboxController::viewWillAppear(animated);
  // Set after the base's own work, so this title is the one that stands.
  setTitle("Starred Threads");
}

void ZDInboxSubscribedForumThreadsController::publishUnreadCount(int count) {
  ZuraDuzav::setUnreadPostCount(count);
}
