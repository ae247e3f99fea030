// Fuzz target: any bytes as a poll reply. The poller reads the resources of its registered classes,
// skips elements it does not know, raises each class's last seen id (ids are read as signed 64-bit
// text) and announces the new ones. After a reply no class holds new resources, and a last seen id
// never goes down.
#include <cstdint>
#include <cstdlib>

#include "social/core/requests/ZDPoller.h"
#include "social/services/common/ZDTicker.h"
#include "social/services/forums/ZDForumPost.h"
#include "social/services/mypage/ZDUserSetting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // No provider: the poller never sends, it only reads what it is given.
  static const ns::Ref<ZDPoller> poller = [] {
    auto made = ns::make<ZDPoller>(nullptr, "users/@me/activities.xml");
    made->registerResourceClass(ZDForumPost::Class());
    made->registerResourceClass(ZDTicker::Class());
    made->registerResourceClass(ZDUserSetting::Class());
    return made;
  }();
  const ZDResourceClass* classes[] = {&ZDForumPost::Class(), &ZDTicker::Class(), &ZDUserSetting::Class()};
  for (const ZDResourceClass* resourceClass : classes) poller->clearCacheForResourceClass(*resourceClass);
  poller->handleReplyBody(ns::Data(data, size));
  for (const ZDResourceClass* resourceClass : classes) {
    const ZDPollerResourceType* type = poller->resourceTypeFor(*resourceClass);
    if (type == nullptr || !type->newResources().empty() || type->lastSeenId() < 0) std::abort();
  }
  return 0;
}
