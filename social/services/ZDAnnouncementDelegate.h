// ZDAnnouncementDelegate: receives the result of an announcement download. Main thread.
#pragma once

#include "ns/Value.h"

class ZDAnnouncementDelegate {
 public:
  // The game's and the developer's announcements (ZDAnnouncement objects).
  virtual void didDownloadAnnouncements(const ns::Array& appAnnouncements,
                                        const ns::Array& devAnnouncements) = 0;
  virtual void didFailDownloadAnnouncements() = 0;

 protected:
  ~ZDAnnouncementDelegate() = default;
};
