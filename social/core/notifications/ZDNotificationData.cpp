// ZDNotificationData: the factories of notice records.
#include "social/core/notifications/ZDNotificationData.h"

// Builds notice records. Both shorter factories end in this one with type 0, so dataWithText("Hi",
// 2) gives category 2, type 0. Image name and user data stay unset until the caller sets them.
ns::Ref<ZDNotificationData> ZDNotificationData::dataWithText(std::string text, int category, int type) {
  ns::Ref<ZDNotificationData> data = ns::make<ZDNotificationData>();
  data->setNotificationText(std::move(text));
  data->setNotificationCategory(category);
  data->setNotificationType(type);
  return data;
}

ns::Ref<ZDNotificationData> ZDNotificationData::dataWithText(std::string text, int category) {
  return dataWithText(std::move(text), category, 0);
}

ns::Ref<ZDNotificationData> ZDNotificationData::foreGroundDataWithText(std::string text) {
  return dataWithText(std::move(text), kForegroundCategory, 0);
}
