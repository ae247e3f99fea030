// ZDNotificationData: the description of one notice for the notice centre: its text, an optional
// image name, the poster's category and type numbers, and a free payload for the game's
// notification delegate. The numbers are not read by the notice centre: they travel to the
// delegate. The UI framework extends the record with its own subclasses. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZDNotificationData : public ns::Object {
 public:
  // Category 1: a foreground notice of a request.
  static constexpr int kForegroundCategory = 1;

  // A notice with both numbers and no user data (+dataWithText:andCategory:andType:), of type 0
  // (+dataWithText:andCategory:), or of the foreground category and type 0 (+foreGroundDataWithText:).
  static ns::Ref<ZDNotificationData> dataWithText(std::string text, int category, int type);
  static ns::Ref<ZDNotificationData> dataWithText(std::string text, int category);
  static ns::Ref<ZDNotificationData> foreGroundDataWithText(std::string text);

  const std::string& notificationText() const { return notificationText_; }
  void setNotificationText(std::string text) { notificationText_ = std::move(text); }
  int notificationCategory() const { return notificationCategory_; }
  void setNotificationCategory(int category) { notificationCategory_ = category; }
  int notificationType() const { return notificationType_; }
  void setNotificationType(int type) { notificationType_ = type; }
  const ns::Ref<ns::Object>& notificationUserData() const { return notificationUserData_; }
  void setNotificationUserData(ns::Ref<ns::Object> userData) { notificationUserData_ = std::move(userData); }
  const std::optional<std::string>& imageName() const { return imageName_; }
  void setImageName(std::optional<std::string> imageName) { imageName_ = std::move(imageName); }

 protected:
  ~ZDNotificationData() override = default;

 private:
  std::string notificationText_;
  int notificationCategory_ = 0;
  int notificationType_ = 0;
  ns::Ref<ns::Object> notificationUserData_;
  std::optional<std::string> imageName_;
};
