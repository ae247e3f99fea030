// ZDForumPost: its class object and field map ("is_discussion_conversation" is read, never written).
#include "social/services/forums/ZDForumPost.h"

#include "platform/ns/strings/StringConversions.h"
#include "social/core/device/DateFormatterZuraDuzav.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/common/ZDUser.h"
#include "social/services/forums/ZDForumService.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

namespace {

// Describes a forum post to the resource code: its element name, its service, the notification for
// a discovered post and the map from elements to accessors. The map is built on the first request
// and kept by the one class object that Class() hands out. The date travels as text and is
// converted by the same formatter in both directions.
class ForumPostClass final : public ZDResourceClassOf<ZDForumPost> {
 public:
  ForumPostClass() : ZDResourceClassOf<ZDForumPost>("ZDForumPost") {}
  std::string getResourceName() const override { return "post"; }
  const ZDResourceDataMap& getDataMap() const override {
    if (!map_) {
      map_.reset(new ZDResourceDataMap());
      map_->addField("body", &ZDForumPost::setBody, &ZDForumPost::body);
      map_->addNestedResourceField("user", &ZDForumPost::setAuthor, &ZDForumPost::author, ZDUser::Class());
      map_->addField("created_at", &ZDForumPost::setDateFromXml, &ZDForumPost::dateToXml);
      map_->addField("discussion_id", &ZDForumPost::setDiscussionId, &ZDForumPost::discussionId);
      map_->addField("is_discussion_conversation", &ZDForumPost::setIsDiscussionConversation);
    }
    return *map_;
  }
  ZDService* getService() const override { return ZDForumService::sharedInstance(); }
  std::optional<std::string> getResourceDiscoveredNotification() const override { return "post_discovered"; }

 private:
  mutable ZDPointer<ZDResourceDataMap> map_;
};

}  // namespace

const ZDResourceClass& ZDForumPost::Class() {
  static const ForumPostClass instance;
  return instance;
}

void ZDForumPost::setDateFromXml(const std::string& text) {
  // dateToXml writes with this same formatter; changing one side alone would make the dates sent
  // differ in form from those read.
  date_ = DateFormatterZuraDuzav::railsFormatter().dateFromString(text);
}

std::optional<std::string> ZDForumPost::dateToXml() const {
  // A post without a date yields no text at all, and the test keeps the dereference below valid.
  if (!date_) return std::nullopt;
  return DateFormatterZuraDuzav::railsFormatter().stringFromDate(*date_);
}

void ZDForumPost::setIsDiscussionConversation(const std::string& text) {
  // Converts with ns::boolValue, like the bootstrap's flags, whereas the discovery classes use
  // ZDArchiveValues::flagFromText.
  isDiscussionConversation_ = ns::boolValue(text);
}
