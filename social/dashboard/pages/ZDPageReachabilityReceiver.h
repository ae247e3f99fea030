// ZDPageReachabilityReceiver: the target of the reachability observer a page keeps. The observer's
// delegate keeps its target, and the page keeps the observer, so the receiver reaches the page
// without keeping it: reports reach the page, through Page::onReachabilityStatusChanged(int status),
// while it lives in a page stack, and nothing is kept once it goes. Main thread.
#pragma once

#include "platform/ns/collections/Value.h"
#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"
#include "platform/ns/objects/Weak.h"
#include "social/core/requests/ZDReachabilityObserver.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/foundation/common/ZDPointer.h"

template <typename Page>
class ZDPageReachabilityReceiver final : public ns::Object, public ZDCallbackable {
 public:
  // An observer, registered with the reachability watch, whose reports reach the page.
  static ZDPointer<ZDReachabilityObserver> observerFor(Page* page) {
    auto receiver = ns::make<ZDPageReachabilityReceiver>(page);
    return ZDPointer<ZDReachabilityObserver>(
        new ZDReachabilityObserver(ZDDelegate(receiver.get(), &ZDPageReachabilityReceiver::statusChanged)));
  }

  explicit ZDPageReachabilityReceiver(Page* page) : mPage(page) {}

  bool canReceiveCallbacksNow() override {
    ns::Ref<Page> page = mPage.lock();
    return page && page->navigationController() != nullptr;
  }
  void statusChanged(const ns::Value& status, const ns::Value& /*unused*/) {
    if (ns::Ref<Page> page = mPage.lock()) page->onReachabilityStatusChanged(status.intValue());
  }

 private:
  ns::Weak<Page> mPage;
};
