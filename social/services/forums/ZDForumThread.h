// ZDForumThread: one thread ("discussion") of a forum topic: its subject, the author of its last
// post, when it changed, its post count and its locked, sticky and subscribed flags.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/time/Date.h"
#include "social/services/resources/ZDResource.h"

#include "social/services/common/ZDUser.h"

class ZDForumThread : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title) { title_ = title; }
  ns::Ref<ZDUser> lastPostAuthor() const { return lastPostAuthor_; }
  void setLastPostAuthor(ns::Ref<ZDUser> author) { lastPostAuthor_ = std::move(author); }
  // Nothing when the reply's date was not in the server's format.
  const std::optional<ns::Date>& date() const { return date_; }
  void setDate(std::optional<ns::Date> date) { date_ = date; }
  void setDateFromString(const std::string& text);
  std::optional<std::string> dateAsString() const;
  bool isLocked() const { return isLocked_; }
  void setLocked(bool locked) { isLocked_ = locked; }
  void setLockedFromString(const std::string& text);
  std::string lockedAsString() const;
  int postCount() const { return postCount_; }
  void setPostCount(int count) { postCount_ = count; }
  // Text that is not a number reads as 0.
  void setPostCountFromString(const std::string& text);
  std::string postCountAsString() const { return std::to_string(postCount_); }
  bool isSticky() const { return isSticky_; }
  void setSticky(bool sticky) { isSticky_ = sticky; }
  void setStickyFromString(const std::string& text);
  std::string stickyAsString() const;
  bool isSubscribed() const { return isSubscribed_; }
  void setSubscribed(bool subscribed) { isSubscribed_ = subscribed; }
  void setSubscribedFromString(const std::string& text);
  std::string subscribedAsString() const;

 protected:
  ~ZDForumThread() override = default;

 private:
  std::string title_;
  ns::Ref<ZDUser> lastPostAuthor_;
  std::optional<ns::Date> date_;
  bool isLocked_ = false;
  int postCount_ = 0;
  bool isSticky_ = false;
  bool isSubscribed_ = false;
};
