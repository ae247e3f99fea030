// ZDDelegatesContainer: the three retained delegates and their protocol views.
#include "social/core/facade/ZDDelegatesContainer.h"

#include "social/core/facade/ZDChallengeDelegate.h"
#include "social/core/facade/ZuraDuzavDelegate.h"
#include "social/core/notifications/ZDNotificationDelegate.h"

// Keeps the delegates alive as plain objects and hands each out as its role's protocol, looked up
// by a cast on each call.
ns::Ref<ZDDelegatesContainer> ZDDelegatesContainer::containerWithZuraDuzavDelegate(
    ns::Ref<ns::Object> platformDelegate, ns::Ref<ns::Object> challengeDelegate,
    ns::Ref<ns::Object> notificationDelegate) {
  ns::Ref<ZDDelegatesContainer> container = ns::make<ZDDelegatesContainer>();
  container->platformDelegate_ = std::move(platformDelegate);
  container->challengeDelegate_ = std::move(challengeDelegate);
  container->notificationDelegate_ = std::move(notificationDelegate);
  return container;
}

ZuraDuzavDelegate* ZDDelegatesContainer::zuraDuzavDelegate() const {
  // An object of another class gives null, so callers must test the result. The pointer is
  // borrowed from the container.
  return dynamic_cast<ZuraDuzavDelegate*>(platformDelegate_.get());
}

ZDChallengeDelegate* ZDDelegatesContainer::challengeDelegate() const {
  // ZDChallengeDelegate does not derive from ns::Object, so the cast needs the run-time type; a
  // static_cast would not compile.
  return dynamic_cast<ZDChallengeDelegate*>(challengeDelegate_.get());
}

ZDNotificationDelegate* ZDDelegatesContainer::notificationDelegate() const {
  return dynamic_cast<ZDNotificationDelegate*>(notificationDelegate_.get());
}
