// ZDConversation: one entry of the player's list of private conversations: its subject, when its
// last message came, how many messages it holds, and the other user. Whichever of the discussion's
// two users is not the local player becomes the other user, in whatever element it came; the local
// player is never kept there.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/time/Date.h"
#include "social/services/common/ZDUser.h"
#include "social/services/resources/ZDResource.h"

class ZDConversation : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& subject() const { return subject_; }
  void setSubject(const std::string& subject) { subject_ = subject; }
  // Nothing when the reply's date was not in the server's format.
  const std::optional<ns::Date>& lastMessageAt() const { return lastMessageAt_; }
  void setLastMessageAtFromString(const std::string& text);
  std::optional<std::string> lastMessageAtAsString() const;
  int messageCount() const { return messageCount_; }
  void setMessageCountFromString(const std::string& text);
  std::string messageCountAsString() const { return std::to_string(messageCount_); }
  ns::Ref<ZDUser> otherUser() const { return otherUser_; }
  // Keeps the user unless it is the local player.
  void setUser(ns::Ref<ZDUser> user);

 protected:
  ~ZDConversation() override = default;

 private:
  std::string subject_;
  std::optional<ns::Date> lastMessageAt_;
  int messageCount_ = 0;
  ns::Ref<ZDUser> otherUser_;
};
