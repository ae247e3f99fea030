// ZDPostedNotifications: records the notifications of one name posted on the default centre while
// it lives, for tests that check what the client announced and how often.
#pragma once

#include <string>
#include <vector>

#include "platform/ns/runloop/Notification.h"
#include "platform/ns/runloop/NotificationCenter.h"

namespace test_support {

class PostedNotifications {
 public:
  explicit PostedNotifications(std::string name) {
    ns::NotificationCenter::defaultCenter().addObserver(
        this, std::move(name), nullptr, [this](const ns::Notification& notification) { posted.push_back(notification); });
  }
  ~PostedNotifications() { ns::NotificationCenter::defaultCenter().removeObserver(this); }
  PostedNotifications(const PostedNotifications&) = delete;
  PostedNotifications& operator=(const PostedNotifications&) = delete;

  std::vector<ns::Notification> posted;
};

}  // namespace test_support
