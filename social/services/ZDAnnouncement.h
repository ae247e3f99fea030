// ZDAnnouncement: a news item of the game or its developer. The class keeps one delegate (not
// retained; it must live until the download reports) that receives each download's result.
// Offline form: a download fails at once.
#pragma once

#include <string>

#include "ns/Object.h"

class ZDAnnouncementDelegate;

class ZDAnnouncement : public ns::Object {
 public:
  ZDAnnouncement(std::string title, std::string body, bool unread)
      : title_(std::move(title)), body_(std::move(body)), unread_(unread) {}

  static void setDelegate(ZDAnnouncementDelegate* delegate);
  // 0 sorts by creation date, 1 by update date.
  static void downloadAnnouncementsAndSortBy(int sortOrder);

  const std::string& title() const { return title_; }
  const std::string& body() const { return body_; }
  bool isUnread() const { return unread_; }
  void markAsRead() { unread_ = false; }

 private:
  ~ZDAnnouncement() override = default;

  std::string title_;
  std::string body_;
  bool unread_;
};
