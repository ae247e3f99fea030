// ZDSocialNotification: a short post for the social networks the player linked to the account: its
// text, the kind and name (or id) of its image, an image URL shown only on the permission page and
// never sent, and an optional link. Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Object.h"
#include "platform/ns/objects/Ref.h"

class ZDSocialNotification : public ns::Object {
 public:
  // The kinds of image the server knows.
  static constexpr const char* kNotificationImages = "notification_images";
  static constexpr const char* kAchievementDefinitions = "achievement_definitions";

  // Text, image kind, image identifier and link, each taken as it is (initWithText:imageType:imageIdentifier:linkedUrl:).
  ZDSocialNotification(std::string text, std::optional<std::string> imageType,
                       std::optional<std::string> imageIdentifier, std::optional<std::string> url)
      : text_(std::move(text)),
        imageType_(std::move(imageType)),
        imageIdentifier_(std::move(imageIdentifier)),
        url_(std::move(url)) {}
  // A named image of the game (initWithText:imageNamed:).
  ZDSocialNotification(std::string text, std::string imageName)
      : ZDSocialNotification(std::move(text), std::string(kNotificationImages), std::move(imageName), std::nullopt) {}

  // The other initialisers; an empty link counts as none.
  static ns::Ref<ZDSocialNotification> withText(std::string text);
  static ns::Ref<ZDSocialNotification> withImageNamed(std::string text, std::string imageName,
                                                      const std::string& linkedUrl);
  static ns::Ref<ZDSocialNotification> withImageType(std::string text, std::string imageType,
                                                     std::string imageIdentifier, const std::string& linkedUrl = "");

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  const std::optional<std::string>& imageType() const { return imageType_; }
  void setImageType(std::optional<std::string> type) { imageType_ = std::move(type); }
  const std::optional<std::string>& imageIdentifier() const { return imageIdentifier_; }
  void setImageIdentifier(std::optional<std::string> identifier) { imageIdentifier_ = std::move(identifier); }
  const std::optional<std::string>& imageUrl() const { return imageUrl_; }
  void setImageUrl(std::optional<std::string> url) { imageUrl_ = std::move(url); }
  const std::optional<std::string>& url() const { return url_; }
  void setUrl(std::optional<std::string> url) { url_ = std::move(url); }

 private:
  ~ZDSocialNotification() override = default;

  std::string text_;
  std::optional<std::string> imageType_;
  std::optional<std::string> imageIdentifier_;
  std::optional<std::string> imageUrl_;
  std::optional<std::string> url_;
};
