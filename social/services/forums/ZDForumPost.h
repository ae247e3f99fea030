// ZDForumPost: one post of a forum thread or of a two-player conversation (resource "post"); the
// presence server pushes new ones, announced as "post_discovered".
#pragma once

#include <optional>
#include <string>

#include "platform/ns/time/Date.h"
#include "social/services/resources/ZDResource.h"

#include "social/services/common/ZDUser.h"

class ZDForumPost final : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& body() const { return body_; }
  void setBody(const std::string& body) { body_ = body; }
  ns::Ref<ZDUser> author() const { return author_; }
  void setAuthor(ns::Ref<ZDUser> author) { author_ = std::move(author); }
  // Nothing when the reply's date was not in the server's format.
  const std::optional<ns::Date>& date() const { return date_; }
  void setDate(std::optional<ns::Date> date) { date_ = date; }
  void setDateFromXml(const std::string& text);
  std::optional<std::string> dateToXml() const;
  const std::string& discussionId() const { return discussionId_; }
  void setDiscussionId(const std::string& discussionId) { discussionId_ = discussionId; }
  // Whether the post belongs to a two-player conversation rather than a forum thread.
  bool isDiscussionConversation() const { return isDiscussionConversation_; }
  void setIsDiscussionConversation(const std::string& text);

 private:
  std::string body_;
  ns::Ref<ZDUser> author_;
  std::optional<ns::Date> date_;
  std::string discussionId_;
  bool isDiscussionConversation_ = false;
};
