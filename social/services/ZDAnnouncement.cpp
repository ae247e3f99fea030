// ZDAnnouncement: the class's delegate, and the offline download that fails.
#include "services/ZDAnnouncement.h"

#include "services/ZDAnnouncementDelegate.h"

namespace {

ZDAnnouncementDelegate* gDelegate = nullptr;

}  // namespace

void ZDAnnouncement::setDelegate(ZDAnnouncementDelegate* delegate) { gDelegate = delegate; }

void ZDAnnouncement::downloadAnnouncementsAndSortBy(int) {
  if (gDelegate != nullptr) gDelegate->didFailDownloadAnnouncements();
}
