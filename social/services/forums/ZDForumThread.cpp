// ZDForumThread: its class object, field map and the text forms of its fields.
#include "social/services/forums/ZDForumThread.h"

#include "platform/ns/strings/StringConversions.h"
#include "social/core/device/DateFormatterZuraDuzav.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/common/ZDUser.h"
#include "social/services/forums/ZDForumService.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

namespace {

// Describes how a "discussion" resource is read into a ZDForumThread and written back. The class
// object pairs each field name with a setter and a getter in a map; flags, count and date go
// through the text setters and getters at the end, which convert to and from the typed members.
// The three flags share one written form, "true" or "false".
std::string threadFlagText(bool flag) { return flag ? "true" : "false"; }

class ForumThreadClass final : public ZDResourceClassOf<ZDForumThread> {
 public:
  ForumThreadClass() : ZDResourceClassOf<ZDForumThread>("ZDForumThread") {}
  std::string getResourceName() const override { return "discussion"; }
  const ZDResourceDataMap& getDataMap() const override {
    // Built on the first call and reused afterwards. Nothing locks this step, so it relies on
    // calls coming from one thread.
    if (!map_) {
      map_.reset(new ZDResourceDataMap());
      // Field names differ from the member names: "subject" fills the title, "user" the author of
      // the last post and "updated_at" the date.
      map_->addField("subject", &ZDForumThread::setTitle, &ZDForumThread::title);
      map_->addNestedResourceField("user", &ZDForumThread::setLastPostAuthor, &ZDForumThread::lastPostAuthor,
                                   ZDUser::Class());
      map_->addField("updated_at", &ZDForumThread::setDateFromString, &ZDForumThread::dateAsString);
      map_->addField("locked", &ZDForumThread::setLockedFromString, &ZDForumThread::lockedAsString);
      map_->addField("posts_count", &ZDForumThread::setPostCountFromString, &ZDForumThread::postCountAsString);
      map_->addField("sticky", &ZDForumThread::setStickyFromString, &ZDForumThread::stickyAsString);
      map_->addField("subscribed", &ZDForumThread::setSubscribedFromString, &ZDForumThread::subscribedAsString);
    }
    return *map_;
  }
  // Looked up on each call, because the class object outlives the service and the result is null
  // while the service is not running.
  ZDService* getService() const override { return ZDForumService::sharedInstance(); }
  // No notification name: unlike posts, threads are not announced when discovered.
  std::optional<std::string> getResourceDiscoveredNotification() const override { return std::nullopt; }

 private:
  // Mutable so that the const getDataMap can fill it on first use.
  mutable ZDPointer<ZDResourceDataMap> map_;
};

}  // namespace

const ZDResourceClass& ZDForumThread::Class() {
  // Constructed on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const ForumThreadClass instance;
  return instance;
}

void ZDForumThread::setDateFromString(const std::string& text) {
  // The result replaces the old date even when the text cannot be read, which leaves the thread
  // without a date.
  date_ = DateFormatterZuraDuzav::railsFormatter().dateFromString(text);
}

std::optional<std::string> ZDForumThread::dateAsString() const {
  // A missing date gives no text at all, not an empty string; otherwise the formatter that reads
  // dates also writes them.
  if (!date_) return std::nullopt;
  return DateFormatterZuraDuzav::railsFormatter().stringFromDate(*date_);
}

void ZDForumThread::setLockedFromString(const std::string& text) { isLocked_ = ns::boolValue(text); }
std::string ZDForumThread::lockedAsString() const { return threadFlagText(isLocked_); }
void ZDForumThread::setPostCountFromString(const std::string& text) { postCount_ = ns::intValue(text); }
void ZDForumThread::setStickyFromString(const std::string& text) { isSticky_ = ns::boolValue(text); }
std::string ZDForumThread::stickyAsString() const { return threadFlagText(isSticky_); }
void ZDForumThread::setSubscribedFromString(const std::string& text) { isSubscribed_ = ns::boolValue(text); }
std::string ZDForumThread::subscribedAsString() const { return threadFlagText(isSubscribed_); }
