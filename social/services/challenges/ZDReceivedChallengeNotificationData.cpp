// ZDReceivedChallengeNotificationData: the notice record of a received challenge.
#include "social/services/challenges/ZDReceivedChallengeNotificationData.h"

// Builds a fully labelled notice in one step: the constructor is private, so objects come from
// this factory, which sets text, category and type before handing over the challenge.
ns::Ref<ZDReceivedChallengeNotificationData> ZDReceivedChallengeNotificationData::dataWithChallengeToUser(
    ns::Ref<ZDChallengeToUser> challenge) {
  auto data = ns::Ref<ZDReceivedChallengeNotificationData>::adopt(new ZDReceivedChallengeNotificationData());
  data->setNotificationText(kText);
  data->setNotificationCategory(kCategory);
  data->setNotificationType(kType);
  data->receivedChallengeToUser_ = std::move(challenge);
  return data;
}
