// ZDAnnouncementDelegate: the class-wide delegate of ZDAnnouncement. Every message is optional: the
// default bodies do nothing. Main thread.
#pragma once

#include "platform/ns/collections/Value.h"

class ZDAnnouncement;

class ZDAnnouncementDelegate {
 public:
  // The game's and the developer's announcements (arrays of ZDAnnouncement), each sorted as asked.
  virtual void didDownloadAnnouncements(const ns::Array& /*appAnnouncements*/,
                                        const ns::Array& /*devAnnouncements*/) {}
  virtual void didFailDownloadAnnouncements() {}
  // The replies to an announcement (ZDForumPost objects, without the announcement's own post).
  virtual void didGetPosts(const ns::Array& /*posts*/, ZDAnnouncement& /*announcement*/) {}
  virtual void didFailGetPosts(ZDAnnouncement& /*announcement*/) {}

 protected:
  ~ZDAnnouncementDelegate() = default;
};
