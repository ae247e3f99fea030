// ZDAnnouncementService: the announcement downloads, the cached list and its unread count.
#include "social/services/gametab/ZDAnnouncementService.h"

#include "social/core/device/DateFormatterZuraDuzav.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDDelegateChained.h"
#include "social/services/forums/ZDForumPost.h"
#include "social/services/forums/ZDForumService.h"
#include "social/services/gametab/ZDAnnouncement.h"
#include "social/services/resources/ZDTableSectionDescription.h"

namespace {

ns::Ref<ZDAnnouncementService> gAnnouncementService;

void sortAndPassOn(const ns::Value& seriesValue, const ns::Value& nextCall, ZDAnnouncement::Comparison comparison) {
  ns::Ref<ZDPaginatedSeries> combined =
      ZDAnnouncementService::_combineSections(seriesValue.objectAs<ZDPaginatedSeries>().get());
  ZDPaginatedSeries::Objects objects = combined->objects();
  ZDAnnouncement::sortObjects(objects, comparison);
  combined->setObjects(std::move(objects));
  if (auto next = nextCall.objectAs<ZDDelegateChained>()) next->invokeWith(ns::Value(combined));
}

}  // namespace

void ZDAnnouncementService::initializeService() { initializeServiceIn(gAnnouncementService); }
void ZDAnnouncementService::shutdownService() { gAnnouncementService = nullptr; }
ZDAnnouncementService* ZDAnnouncementService::sharedInstance() { return gAnnouncementService.get(); }

void ZDAnnouncementService::populateKnownResources(ZDResourceNameMap& map) {
  map.addResource("discussion", ZDAnnouncement::Class());
  map.addResource("post", ZDForumPost::Class());
}

std::string ZDAnnouncementService::announcementsPath(const std::string& applicationId) {
  return "client_applications/" + applicationId + "/forums/announcements.xml";
}

ns::Ref<ZDRequestHandle> ZDAnnouncementService::get(const std::string& path, const Parameters& parameters,
                                                    const ZDDelegate& onSuccess, const ZDDelegate& onFailure) {
  ZDAnnouncementService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  return service->getAction(path, parameters, onSuccess, onFailure, 0, nullptr);
}

ns::Ref<ZDRequestHandle> ZDAnnouncementService::downloadAnnouncementsOnSuccess(const ZDDelegate& onSuccess,
                                                                               const ZDDelegate& onFailure) {
  Parameters writer(new ZDHttpNestedQueryStringWriter());
  const ns::Date since = ZuraDuzav::lastAnnouncementDateForLocalUser();
  // The distant past stands for "none read yet": the server then sends everything.
  if (since.timeIntervalSince1970() > ZuraDuzav::distantPast().timeIntervalSince1970()) {
    std::string text = DateFormatterZuraDuzav::httpFormatter().stringFromDate(since);
    writer->io("since", text);
  }
  return get(announcementsPath(ZuraDuzav::clientApplicationId().value_or("")), writer, onSuccess, onFailure);
}

ns::Ref<ZDRequestHandle> ZDAnnouncementService::recentAnnouncementsForApplication(const std::string& applicationId,
                                                                                  const ZDDelegate& onSuccess,
                                                                                  const ZDDelegate& onFailure) {
  ZDAnnouncementService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  return get(announcementsPath(applicationId), Parameters(),
             ZDDelegate(service, &ZDAnnouncementService::_combineSectionsAndSort, onSuccess), onFailure);
}

ns::Ref<ZDRequestHandle> ZDAnnouncementService::downloadAnnouncements() {
  ZDAnnouncementService* service = sharedInstance();
  if (service == nullptr) return nullptr;
  return downloadAnnouncementsOnSuccess(
      ZDDelegate(service, &ZDAnnouncementService::_combineSectionsAndSortStickyFirst,
                 ZDDelegate(service, &ZDAnnouncementService::_onAnnouncementsDownloaded)),
      ZDDelegate());
}

void ZDAnnouncementService::getIndex(const ZDDelegate& onSuccess, const ZDDelegate&) {
  ZDAnnouncementService* service = sharedInstance();
  ns::Ref<ZDPaginatedSeries> cached = service != nullptr ? service->announcements_ : nullptr;
  onSuccess.invoke(cached ? ns::Value(cached) : ns::Value());
}

ns::Ref<ZDRequestHandle> ZDAnnouncementService::getPostsForAnnouncement(const std::string& threadId, int page,
                                                                        const ZDDelegate& onSuccess,
                                                                        const ZDDelegate& onFailure) {
  return ZDForumService::getPostsForThread(threadId, page, onSuccess, onFailure);
}

unsigned ZDAnnouncementService::unreadAnnouncements() {
  ZDAnnouncementService* service = sharedInstance();
  return service != nullptr ? service->unseenAnnouncementCount_ : 0;
}

void ZDAnnouncementService::markAllAnnouncementsAsRead() {
  if (ZDAnnouncementService* service = sharedInstance()) service->unseenAnnouncementCount_ = 0;
  ZuraDuzav::postUnreadAnnouncementCountChangedTo(0);
}

void ZDAnnouncementService::clearLocalAnnouncements() {
  markAllAnnouncementsAsRead();
  if (ZDAnnouncementService* service = sharedInstance()) service->announcements_ = nullptr;
}

ns::Ref<ZDPaginatedSeries> ZDAnnouncementService::_combineSections(const ZDPaginatedSeries* series) {
  ns::Ref<ZDPaginatedSeries> combined = ZDPaginatedSeries::paginatedSeries();
  if (series == nullptr || series->count() == 0) return combined;
  if (dynamic_cast<ZDTableSectionDescription*>(series->objectAtIndex(0).get()) == nullptr) {
    for (const ns::Ref<ns::Object>& object : *series) combined->addObject(object);
    return combined;
  }
  for (const ns::Ref<ns::Object>& object : *series) {
    auto* section = dynamic_cast<ZDTableSectionDescription*>(object.get());
    if (section == nullptr || section->page() == nullptr) continue;
    for (const ns::Ref<ns::Object>& item : *section->page()) combined->addObject(item);
  }
  return combined;
}

void ZDAnnouncementService::_combineSectionsAndSort(const ns::Value& series, const ns::Value& nextCall) {
  sortAndPassOn(series, nextCall, &ZDAnnouncement::compareByCreationDate);
}

void ZDAnnouncementService::_combineSectionsAndSortStickyFirst(const ns::Value& series, const ns::Value& nextCall) {
  sortAndPassOn(series, nextCall, &ZDAnnouncement::compareByCreationDateAndSticky);
}

void ZDAnnouncementService::_onAnnouncementsDownloaded(const ns::Value& seriesValue, const ns::Value&) {
  announcements_ = seriesValue.objectAs<ZDPaginatedSeries>();
  unsigned unread = 0;
  if (announcements_) {
    for (const ns::Ref<ns::Object>& object : *announcements_) {
      if (const auto* announcement = dynamic_cast<const ZDAnnouncement*>(object.get()); announcement && announcement->isUnread()) {
        ++unread;
      }
    }
  }
  unseenAnnouncementCount_ = unread;
  ZuraDuzav::postUnreadAnnouncementCountChangedTo(unread);
}
