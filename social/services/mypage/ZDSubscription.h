// ZDSubscription: the player's standing interest in a discussion, as the inbox lists it: a forum
// thread the player follows (type 0, "Forum") or a private conversation (type 1, "Conversation"),
// with its title, latest activity, unread count and the thread, conversation or other user it is
// about. Dates are read and written in the server's rails form, in GMT.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/time/Date.h"
#include "social/services/common/ZDUser.h"
#include "social/services/conversations/ZDConversation.h"
#include "social/services/forums/ZDForumThread.h"
#include "social/services/resources/ZDResource.h"

class ZDSubscription : public ZDResource {
 public:
  enum Type { kForumThread = 0, kConversation = 1 };

  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  ns::Ref<ZDConversation> conversation() const { return conversation_; }
  void setConversation(ns::Ref<ZDConversation> conversation) { conversation_ = std::move(conversation); }
  ns::Ref<ZDForumThread> discussion() const { return discussion_; }
  void setDiscussion(ns::Ref<ZDForumThread> discussion) { discussion_ = std::move(discussion); }
  ns::Ref<ZDUser> otherUser() const { return otherUser_; }
  void setOtherUser(ns::Ref<ZDUser> user) { otherUser_ = std::move(user); }
  const std::string& topicId() const { return topicId_; }
  void setTopicId(const std::string& topicId) { topicId_ = topicId; }
  const std::string& summary() const { return summary_; }
  void setSummary(const std::string& summary) { summary_ = summary; }
  const std::string& title() const { return title_; }
  void setTitle(const std::string& title) { title_ = title; }
  const std::string& discussionId() const { return discussionId_; }
  void setDiscussionId(const std::string& discussionId) { discussionId_ = discussionId; }

  // Text in any other form than the server's gives no date.
  const std::optional<ns::Date>& lastViewed() const { return lastViewed_; }
  void setLastViewedFromString(const std::string& text);
  std::optional<std::string> lastViewedAsString() const;
  const std::optional<ns::Date>& lastActivity() const { return lastActivity_; }
  void setLastActivityFromString(const std::string& text);
  std::optional<std::string> lastActivityAsString() const;

  int unreadCount() const { return unreadCount_; }
  void setUnreadCountFromString(const std::string& text);
  std::string unreadCountAsString() const { return std::to_string(unreadCount_); }
  bool locked() const { return locked_; }
  void setLockedFromString(const std::string& text);
  std::string lockedAsString() const { return locked_ ? "true" : "false"; }

  Type type() const { return type_; }
  // "Forum" or "Conversation"; any other word leaves the type as it was.
  void setTypeFromString(const std::string& word);
  std::string typeFromString() const;
  bool isForumThread() const { return type_ == kForumThread; }
  bool isConversation() const { return type_ == kConversation; }

 protected:
  ~ZDSubscription() override = default;

 private:
  ns::Ref<ZDConversation> conversation_;
  ns::Ref<ZDForumThread> discussion_;
  ns::Ref<ZDUser> otherUser_;
  std::string topicId_;
  std::optional<ns::Date> lastViewed_;
  std::optional<ns::Date> lastActivity_;
  std::string summary_;
  std::string title_;
  std::string discussionId_;
  Type type_ = kForumThread;
  int unreadCount_ = 0;
  bool locked_ = false;
};
