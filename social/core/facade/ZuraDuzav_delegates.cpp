// The game's delegates as the facade keeps and finds them.
#include "social/core/facade/ZDDelegatesContainer.h"
#include "social/core/facade/ZuraDuzav.h"

// Callers must test what the getters return: each answers null when there is no facade instance or
// no container to ask. A container set before the instance exists is dropped, not kept for later.
void ZuraDuzav::setDelegates(ns::Ref<ZDDelegatesContainer> delegates) {
  if (ZuraDuzav* instance = sharedInstance()) instance->mDelegates = std::move(delegates);
}

ZuraDuzavDelegate* ZuraDuzav::getDelegate() {
  ZuraDuzav* instance = sharedInstance();
  if (instance == nullptr) return nullptr;
  // The launch delegate wins even when a container is set; the container's main delegate is asked
  // only without one.
  if (instance->mLaunchDelegate != nullptr) return instance->mLaunchDelegate;
  return instance->mDelegates ? instance->mDelegates->zuraDuzavDelegate() : nullptr;
}

ZDChallengeDelegate* ZuraDuzav::getChallengeDelegate() {
  ZuraDuzav* instance = sharedInstance();
  return instance != nullptr && instance->mDelegates ? instance->mDelegates->challengeDelegate() : nullptr;
}

ZDNotificationDelegate* ZuraDuzav::getNotificationDelegate() {
  ZuraDuzav* instance = sharedInstance();
  return instance != nullptr && instance->mDelegates ? instance->mDelegates->notificationDelegate() : nullptr;
}
