// ZDAnnouncement: a news post of the game or its developer, which on the server is a thread of the
// game's announcement forum: the thread's fields plus the body of its first post, its creation
// date, whether it is important or unread, and the application it links to. The class keeps one
// delegate for all announcements (not retained); setting none cancels every request the class
// started. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/objects/Ref.h"
#include "platform/ns/time/Date.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/services/forums/ZDForumPost.h"
#include "social/services/forums/ZDForumThread.h"
#include "social/services/requests/ZDRequestHandle.h"

class ZDAnnouncementDelegate;

class ZDAnnouncement : public ZDForumThread, public ZDCallbackable {
 public:
  // Sort types of downloadAnnouncementsAndSortBy; any other value keeps the server's order.
  static constexpr unsigned kSortByCreationDate = 0;
  static constexpr unsigned kSortByUpdateDate = 1;

  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  static void setDelegate(ZDAnnouncementDelegate* delegate);
  static ZDAnnouncementDelegate* delegate();
  // The module the class files its requests under.
  static ns::Object& module();
  // Downloads the game's and the developer's announcements for the delegate, each list sorted by
  // sortType. The handle, or null when the road refused it (then nothing reports).
  static ns::Ref<ZDRequestHandle> downloadAnnouncementsAndSortBy(unsigned sortType);
  // This announcement's replies (page 1) for the delegate.
  ns::Ref<ZDRequestHandle> getPosts();
  // Once, for an unread announcement: lowers the service's unread count (posting the new count when
  // it was above 0), records the creation date as the last one seen, and marks it read.
  void markAsRead();

  // Orderings: negative when this comes first. Newer creation first; newer update first; a sticky
  // announcement before one that is not, else newer creation first. A missing date counts as oldest.
  int compareByCreationDate(const ZDAnnouncement& other) const;
  int compareByUpdateDate(const ZDAnnouncement& other) const;
  int compareByCreationDateAndSticky(const ZDAnnouncement& other) const;

  using Comparison = int (ZDAnnouncement::*)(const ZDAnnouncement& other) const;
  // Sorts announcements in place by the comparison, keeping equal ones (and objects that are not
  // announcements, which go last) in their order.
  static void sortObjects(std::vector<ns::Ref<ns::Object>>& objects, Comparison comparison);

  const std::string& body() const { return body_; }
  const std::optional<ns::Date>& originalPostDate() const { return originalPostDate_; }
  bool isImportant() const { return isImportant_; }
  bool isUnread() const { return isUnread_; }
  const std::optional<std::string>& linkedClientApplicationId() const { return linkedClientApplicationId_; }

  // Field-map setters and writers.
  void setImportantFromString(const std::string& text);
  std::string importantAsString() const { return isImportant_ ? "true" : "false"; }
  void setUnreadFromString(const std::string& text);
  std::string unreadAsString() const { return isUnread_ ? "true" : "false"; }
  // Keeps only the post's body.
  void setPost(ns::Ref<ZDForumPost> post);
  void setLinkedClientApplicationId(const std::string& id) { linkedClientApplicationId_ = id; }
  void setOriginalPostDateFromString(const std::string& text);

  bool canReceiveCallbacksNow() override { return true; }
  void _getPostsSuccess(const ns::Value& series, const ns::Value&);
  void _getPostsFailure(const ns::Value&, const ns::Value&);

 protected:
  ~ZDAnnouncement() override = default;

 private:
  std::string body_;
  std::optional<ns::Date> originalPostDate_;
  bool isImportant_ = false;
  bool isUnread_ = false;
  std::optional<std::string> linkedClientApplicationId_;
};
