// ZDAnnouncement: its class object and field map, the class-wide delegate and what it receives, the
// orderings, and marking one read.
#include "social/services/gametab/ZDAnnouncement.h"

#include <algorithm>

#include "platform/ns/strings/StringConversions.h"
#include "social/core/device/DateFormatterZuraDuzav.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/forums/ZDForumService.h"
#include "social/services/gametab/ZDAnnouncementDelegate.h"
#include "social/services/gametab/ZDAnnouncementService.h"
#include "social/services/resources/ZDClassDelegate.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"
#include "social/services/resources/ZDTableSectionDescription.h"

namespace {

using AnnouncementClassDelegate = ZDClassDelegate<ZDAnnouncementDelegate>;

class AnnouncementClass final : public ZDResourceClassOf<ZDAnnouncement> {
 public:
  AnnouncementClass() : ZDResourceClassOf<ZDAnnouncement>("ZDAnnouncement") {}
  std::string getResourceName() const override { return "discussion"; }
  const ZDResourceDataMap& getDataMap() const override {
    if (!map_) {
      map_.reset(new ZDResourceDataMap());
      map_->addFieldsOf(ZDForumThread::Class().dataMap());
      map_->addField("important", &ZDAnnouncement::setImportantFromString, &ZDAnnouncement::importantAsString);
      map_->addField("unread", &ZDAnnouncement::setUnreadFromString, &ZDAnnouncement::unreadAsString);
      map_->addNestedResourceField("post", &ZDAnnouncement::setPost, nullptr, ZDForumPost::Class());
      map_->addField("linked_client_application_id", &ZDAnnouncement::setLinkedClientApplicationId,
                     &ZDAnnouncement::linkedClientApplicationId);
      map_->addField("created_at", &ZDAnnouncement::setOriginalPostDateFromString);
    }
    return *map_;
  }
  ZDService* getService() const override { return ZDAnnouncementService::sharedInstance(); }
  std::optional<std::string> getResourceDiscoveredNotification() const override { return std::nullopt; }

 private:
  mutable ZDPointer<ZDResourceDataMap> map_;
};

// The target of the class-level download's delegates.
class DownloadReceiver final : public ns::Object, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }

  // The reply holds two sections, the game's and the developer's announcements; a missing section
  // gives an empty list.
  void _downloadAnnouncementsSuccess(const ns::Value& seriesValue, const ns::Value& sortType) {
    ZDAnnouncementDelegate* delegate = AnnouncementClassDelegate::get();
    if (delegate == nullptr) return;
    std::vector<ZDPaginatedSeries::Objects> lists;
    if (auto series = seriesValue.objectAs<ZDPaginatedSeries>()) {
      for (const ns::Ref<ns::Object>& object : *series) {
        auto* section = dynamic_cast<ZDTableSectionDescription*>(object.get());
        if (section == nullptr || lists.size() == 2) continue;
        lists.push_back(section->page() != nullptr ? section->page()->objects() : ZDPaginatedSeries::Objects());
      }
    }
    lists.resize(2);
    ns::Array arrays[2];
    for (size_t index = 0; index < 2; ++index) {
      sortBy(lists[index], static_cast<unsigned>(sortType.intValue()));
      for (const ns::Ref<ns::Object>& object : lists[index]) arrays[index].push_back(ns::Value(object));
    }
    delegate->didDownloadAnnouncements(arrays[0], arrays[1]);
  }

  void _downloadAnnouncementsFailure(const ns::Value&, const ns::Value&) {
    if (ZDAnnouncementDelegate* delegate = AnnouncementClassDelegate::get())
      delegate->didFailDownloadAnnouncements();
  }

 private:
  ~DownloadReceiver() override = default;

  static void sortBy(ZDPaginatedSeries::Objects& objects, unsigned sortType) {
    if (sortType == ZDAnnouncement::kSortByCreationDate) {
      ZDAnnouncement::sortObjects(objects, &ZDAnnouncement::compareByCreationDate);
    } else if (sortType == ZDAnnouncement::kSortByUpdateDate) {
      ZDAnnouncement::sortObjects(objects, &ZDAnnouncement::compareByUpdateDate);
    }
  }
};

DownloadReceiver& downloadReceiver() {
  static const ns::Ref<DownloadReceiver> receiver = ns::make<DownloadReceiver>();
  return *receiver;
}

// Newer first: negative when a is later than b; a missing date is older than any.
int newerFirst(const std::optional<ns::Date>& a, const std::optional<ns::Date>& b) {
  const double aTime = a ? a->timeIntervalSince1970() : -1e300;
  const double bTime = b ? b->timeIntervalSince1970() : -1e300;
  if (aTime > bTime) return -1;
  if (aTime < bTime) return 1;
  return 0;
}

void addToModule(const ns::Ref<ZDRequestHandle>& handle) {
  if (handle) ZDRequestHandlesForModule::addHandle(handle, ns::Ref<ns::Object>(&ZDAnnouncement::module()));
}

}  // namespace

const ZDResourceClass& ZDAnnouncement::Class() {
  static const AnnouncementClass instance;
  return instance;
}

void ZDAnnouncement::setDelegate(ZDAnnouncementDelegate* delegate) {
  AnnouncementClassDelegate::set(delegate);
}
ZDAnnouncementDelegate* ZDAnnouncement::delegate() { return AnnouncementClassDelegate::get(); }
ns::Object& ZDAnnouncement::module() { return AnnouncementClassDelegate::module(); }

ns::Ref<ZDRequestHandle> ZDAnnouncement::downloadAnnouncementsAndSortBy(unsigned sortType) {
  DownloadReceiver* receiver = &downloadReceiver();
  ns::Ref<ZDRequestHandle> handle = ZDAnnouncementService::downloadAnnouncementsOnSuccess(
      ZDDelegate(receiver, &DownloadReceiver::_downloadAnnouncementsSuccess, ns::Value(sortType)),
      ZDDelegate(receiver, &DownloadReceiver::_downloadAnnouncementsFailure));
  addToModule(handle);
  return handle;
}

ns::Ref<ZDRequestHandle> ZDAnnouncement::getPosts() {
  ns::Ref<ZDRequestHandle> handle =
      ZDForumService::getPostsForThread(resourceId().value_or(""), 1, ZDDelegate(this, &ZDAnnouncement::_getPostsSuccess),
                                        ZDDelegate(this, &ZDAnnouncement::_getPostsFailure));
  addToModule(handle);
  return handle;
}

void ZDAnnouncement::_getPostsSuccess(const ns::Value& seriesValue, const ns::Value&) {
  auto series = seriesValue.objectAs<ZDPaginatedSeries>();
  if (!series || series->count() == 0) {
    _getPostsFailure(ns::Value(), ns::Value());
    return;
  }
  ZDAnnouncementDelegate* delegate = AnnouncementClassDelegate::get();
  if (delegate == nullptr) return;
  // The first post is the announcement itself.
  ns::Array replies;
  for (size_t index = 1; index < series->count(); ++index) replies.push_back(ns::Value(series->objectAtIndex(index)));
  delegate->didGetPosts(replies, *this);
}

void ZDAnnouncement::_getPostsFailure(const ns::Value&, const ns::Value&) {
  if (ZDAnnouncementDelegate* delegate = AnnouncementClassDelegate::get()) delegate->didFailGetPosts(*this);
}

void ZDAnnouncement::markAsRead() {
  if (!isUnread_) return;
  if (ZDAnnouncementService* service = ZDAnnouncementService::sharedInstance();
      service != nullptr && service->unseenAnnouncementCount() > 0) {
    service->setUnseenAnnouncementCount(service->unseenAnnouncementCount() - 1);
    ZuraDuzav::postUnreadAnnouncementCountChangedTo(service->unseenAnnouncementCount());
  }
  if (originalPostDate_) ZuraDuzav::setLastAnnouncementDateForLocalUser(*originalPostDate_);
  isUnread_ = false;
}

int ZDAnnouncement::compareByCreationDate(const ZDAnnouncement& other) const {
  return newerFirst(originalPostDate_, other.originalPostDate_);
}

int ZDAnnouncement::compareByUpdateDate(const ZDAnnouncement& other) const { return newerFirst(date(), other.date()); }

int ZDAnnouncement::compareByCreationDateAndSticky(const ZDAnnouncement& other) const {
  if (isSticky() != other.isSticky()) return isSticky() ? -1 : 1;
  return compareByCreationDate(other);
}

void ZDAnnouncement::sortObjects(std::vector<ns::Ref<ns::Object>>& objects, Comparison comparison) {
  std::stable_sort(objects.begin(), objects.end(), [comparison](const ns::Ref<ns::Object>& a, const ns::Ref<ns::Object>& b) {
    const auto* first = dynamic_cast<const ZDAnnouncement*>(a.get());
    const auto* second = dynamic_cast<const ZDAnnouncement*>(b.get());
    if (first == nullptr || second == nullptr) return first != nullptr && second == nullptr;
    return (first->*comparison)(*second) < 0;
  });
}

void ZDAnnouncement::setImportantFromString(const std::string& text) { isImportant_ = ns::boolValue(text); }
void ZDAnnouncement::setUnreadFromString(const std::string& text) { isUnread_ = ns::boolValue(text); }

void ZDAnnouncement::setPost(ns::Ref<ZDForumPost> post) {
  if (post) body_ = post->body();
}

void ZDAnnouncement::setOriginalPostDateFromString(const std::string& text) {
  originalPostDate_ = DateFormatterZuraDuzav::railsFormatter().dateFromString(text);
}
