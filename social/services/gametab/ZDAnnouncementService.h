// ZDAnnouncementService: downloads the game's and its developer's announcements, keeps the last full
// download as one list (sticky first, then newest first) with the number of unread ones for the
// dashboard's badge, and serves the announcement pages. Downloads are sent at once (request type 0)
// without a notice. Main thread; the fields are not locked.
#pragma once

#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/foundation/common/ZDDelegate.h"
#include "social/services/requests/ZDRequestHandle.h"
#include "social/services/requests/ZDService.h"
#include "social/services/resources/ZDPaginatedSeries.h"

class ZDAnnouncementService final : public ZDService {
 public:
  static void initializeService();
  static void shutdownService();
  static ZDAnnouncementService* sharedInstance();

  // The announcements since the last one the local player read ("since", an HTTP date; left out
  // while none was read), as the server sent them (sections). The handle, or null when refused.
  static ns::Ref<ZDRequestHandle> downloadAnnouncementsOnSuccess(const ZDDelegate& onSuccess,
                                                                 const ZDDelegate& onFailure);
  // All announcements of an application as one flat list, newest first.
  static ns::Ref<ZDRequestHandle> recentAnnouncementsForApplication(const std::string& applicationId,
                                                                    const ZDDelegate& onSuccess,
                                                                    const ZDDelegate& onFailure);
  // A full download into the cached list; the unread count is set and posted. A failure changes
  // nothing.
  static ns::Ref<ZDRequestHandle> downloadAnnouncements();
  // Calls onSuccess at once with the cached list (nil before the first download).
  static void getIndex(const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static ns::Ref<ZDRequestHandle> getPostsForAnnouncement(const std::string& threadId, int page,
                                                          const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  // The unread count; 0 without a service.
  static unsigned unreadAnnouncements();
  // Sets the count to 0 and posts it; the cached announcements keep their unread flags.
  static void markAllAnnouncementsAsRead();
  // markAllAnnouncementsAsRead, then drops the cached list.
  static void clearLocalAnnouncements();

  ZDPaginatedSeries* announcements() const { return announcements_.get(); }
  unsigned unseenAnnouncementCount() const { return unseenAnnouncementCount_; }
  void setUnseenAnnouncementCount(unsigned count) { unseenAnnouncementCount_ = count; }

  // Steps of the reply chains: one flat list of the sections' objects, sorted newest first (or
  // sticky first), passed on; and storing a full download.
  void _combineSectionsAndSort(const ns::Value& series, const ns::Value& nextCall);
  void _combineSectionsAndSortStickyFirst(const ns::Value& series, const ns::Value& nextCall);
  void _onAnnouncementsDownloaded(const ns::Value& series, const ns::Value&);

  // One flat series of the objects of a series of sections, or of a series of plain resources.
  static ns::Ref<ZDPaginatedSeries> _combineSections(const ZDPaginatedSeries* series);

 protected:
  void populateKnownResources(ZDResourceNameMap& map) override;

 private:
  friend class ZDService;
  ZDAnnouncementService() = default;
  ~ZDAnnouncementService() override = default;

  static ns::Ref<ZDRequestHandle> get(const std::string& path, const Parameters& parameters,
                                      const ZDDelegate& onSuccess, const ZDDelegate& onFailure);
  static std::string announcementsPath(const std::string& applicationId);

  ns::Ref<ZDPaginatedSeries> announcements_;
  unsigned unseenAnnouncementCount_ = 0;
};
