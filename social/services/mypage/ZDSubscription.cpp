// ZDSubscription: its class object, field map and the text forms of its fields.
#include "social/services/mypage/ZDSubscription.h"

#include "platform/ns/strings/StringConversions.h"
#include "social/core/device/DateFormatterZuraDuzav.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/mypage/ZDSubscriptionService.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

namespace {

// Converts a subscription element to and from a ZDSubscription. The class object builds a field
// map that pairs each element with a setter and a getter; dates, count, flag and type pass through
// the text methods at the end. Reading and writing share the same date formatter and the same word
// table, so both directions use one form.
constexpr const char* kTypeWords[] = {"Forum", "Conversation"};

std::optional<ns::Date> railsDate(const std::string& text) {
  return DateFormatterZuraDuzav::railsFormatter().dateFromString(text);
}

std::optional<std::string> railsText(const std::optional<ns::Date>& date) {
  // An unset date gives no text at all rather than an empty string.
  if (!date) return std::nullopt;
  return DateFormatterZuraDuzav::railsFormatter().stringFromDate(*date);
}

class SubscriptionClass final : public ZDResourceClassOf<ZDSubscription> {
 public:
  SubscriptionClass() : ZDResourceClassOf<ZDSubscription>("ZDSubscription") {}
  std::string getResourceName() const override { return "subscription"; }
  const ZDResourceDataMap& getDataMap() const override {
    // The map is filled once, on the first request for it, and the same object is returned
    // afterwards.
    if (!map_) {
      map_.reset(new ZDResourceDataMap());
      map_->addField("discussion_id", &ZDSubscription::setDiscussionId, &ZDSubscription::discussionId);
      map_->addField("summary", &ZDSubscription::setSummary, &ZDSubscription::summary);
      map_->addField("title", &ZDSubscription::setTitle, &ZDSubscription::title);
      // The element and member names differ: "updated_at" is kept as the last activity.
      map_->addField("updated_at", &ZDSubscription::setLastActivityFromString,
                     &ZDSubscription::lastActivityAsString);
      map_->addField("last_viewed_at", &ZDSubscription::setLastViewedFromString,
                     &ZDSubscription::lastViewedAsString);
      map_->addField("unread_count", &ZDSubscription::setUnreadCountFromString,
                     &ZDSubscription::unreadCountAsString);
      map_->addField("locked", &ZDSubscription::setLockedFromString, &ZDSubscription::lockedAsString);
      map_->addField("topic_id", &ZDSubscription::setTopicId, &ZDSubscription::topicId);
      // The type comes from this word alone; receiving a nested discussion or conversation does
      // not change it.
      map_->addField("discussion_type", &ZDSubscription::setTypeFromString, &ZDSubscription::typeFromString);
      // The element is called "user" but fills otherUser.
      map_->addNestedResourceField("user", &ZDSubscription::setOtherUser, &ZDSubscription::otherUser,
                                   ZDUser::Class());
      map_->addNestedResourceField("discussion", &ZDSubscription::setDiscussion, &ZDSubscription::discussion,
                                   ZDForumThread::Class());
      map_->addNestedResourceField("conversation", &ZDSubscription::setConversation, &ZDSubscription::conversation,
                                   ZDConversation::Class());
    }
    return *map_;
  }
  ZDService* getService() const override { return ZDSubscriptionService::sharedInstance(); }
  std::optional<std::string> getResourceDiscoveredNotification() const override { return std::nullopt; }

 private:
  mutable ZDPointer<ZDResourceDataMap> map_;
};

}  // namespace

const ZDResourceClass& ZDSubscription::Class() {
  static const SubscriptionClass instance;
  return instance;
}

// Text that cannot be parsed clears a date set earlier, since the empty result is assigned as
// well.
void ZDSubscription::setLastViewedFromString(const std::string& text) { lastViewed_ = railsDate(text); }
std::optional<std::string> ZDSubscription::lastViewedAsString() const { return railsText(lastViewed_); }
void ZDSubscription::setLastActivityFromString(const std::string& text) { lastActivity_ = railsDate(text); }
std::optional<std::string> ZDSubscription::lastActivityAsString() const { return railsText(lastActivity_); }
void ZDSubscription::setUnreadCountFromString(const std::string& text) { unreadCount_ = ns::intValue(text); }
void ZDSubscription::setLockedFromString(const std::string& text) { locked_ = ns::boolValue(text); }

void ZDSubscription::setTypeFromString(const std::string& word) {
  // The comparison is exact, so "forum" matches neither word. A fresh object given an unknown word
  // therefore stays a forum thread, its initial type.
  if (word == kTypeWords[kForumThread]) type_ = kForumThread;
  if (word == kTypeWords[kConversation]) type_ = kConversation;
}

// Despite its name this turns the type into its word. The enum value is the index, so kTypeWords
// must keep the enum's order: 1 gives "Conversation". A new type needs its word added there.
std::string ZDSubscription::typeFromString() const { return kTypeWords[type_]; }
