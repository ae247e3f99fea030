// ZDSocialNotification: a text to post to the player's social networks, with an optional image name.
#pragma once

#include <string>

#include "ns/Object.h"

class ZDSocialNotification : public ns::Object {
 public:
  explicit ZDSocialNotification(std::string text, std::string imageName = "")
      : text_(std::move(text)), imageName_(std::move(imageName)) {}

  const std::string& text() const { return text_; }
  // "" when the notification has no image.
  const std::string& imageName() const { return imageName_; }

 private:
  ~ZDSocialNotification() override = default;

  std::string text_;
  std::string imageName_;
};
