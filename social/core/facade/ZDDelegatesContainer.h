// ZDDelegatesContainer: the game's three delegates handed to the client at start-up, retained. One
// object may fill all three roles. A role whose object lacks the protocol reads null.
#pragma once

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZDChallengeDelegate;
class ZDNotificationDelegate;
class ZuraDuzavDelegate;

class ZDDelegatesContainer : public ns::Object {
 public:
  static ns::Ref<ZDDelegatesContainer> containerWithZuraDuzavDelegate(
      ns::Ref<ns::Object> platformDelegate, ns::Ref<ns::Object> challengeDelegate,
      ns::Ref<ns::Object> notificationDelegate);

  ZuraDuzavDelegate* zuraDuzavDelegate() const;
  ZDChallengeDelegate* challengeDelegate() const;
  ZDNotificationDelegate* notificationDelegate() const;

 private:
  ~ZDDelegatesContainer() override = default;

  ns::Ref<ns::Object> platformDelegate_;
  ns::Ref<ns::Object> challengeDelegate_;
  ns::Ref<ns::Object> notificationDelegate_;
};
