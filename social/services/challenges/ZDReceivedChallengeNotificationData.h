// ZDReceivedChallengeNotificationData: the notice of a newly received challenge ("New
// Challenge!", category 3, type 5) with the challenge as it stands for the local player. Main thread.
#pragma once

#include "platform/ns/objects/Ref.h"
#include "social/core/notifications/ZDNotificationData.h"
#include "social/services/challenges/ZDChallengeToUser.h"

class ZDReceivedChallengeNotificationData final : public ZDNotificationData {
 public:
  static constexpr const char* kText = "New Challenge!";
  static constexpr int kCategory = 3;
  static constexpr int kType = 5;

  static ns::Ref<ZDReceivedChallengeNotificationData> dataWithChallengeToUser(ns::Ref<ZDChallengeToUser> challenge);

  const ns::Ref<ZDChallengeToUser>& receivedChallengeToUser() const { return receivedChallengeToUser_; }

 private:
  ZDReceivedChallengeNotificationData() = default;
  ~ZDReceivedChallengeNotificationData() override = default;

  ns::Ref<ZDChallengeToUser> receivedChallengeToUser_;
};
