// ZDConversation: its class object, field map and the text forms of its fields.
#include "social/services/conversations/ZDConversation.h"

#include "platform/ns/strings/StringConversions.h"
#include "social/core/device/DateFormatterZuraDuzav.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/conversations/ZDConversationService.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

namespace {

// Maps the elements of a conversation reply onto ZDConversation and turns its fields back into
// text. The field map pairs each element name with a setter and a getter: date and count go
// through string forms, while both user elements are read as nested ZDUser resources and end in
// the same setUser. One class object serves every conversation, so all of them share one map.
class ConversationClass final : public ZDResourceClassOf<ZDConversation> {
 public:
  ConversationClass() : ZDResourceClassOf<ZDConversation>("ZDConversation") {}
  std::string getResourceName() const override { return "conversation"; }
  const ZDResourceDataMap& getDataMap() const override {
    // The map is filled on the first call and kept, so later calls return the same object; it is
    // mutable because this method is const.
    if (!map_) {
      map_.reset(new ZDResourceDataMap());
      map_->addField("subject", &ZDConversation::setSubject, &ZDConversation::subject);
      map_->addField("updated_at", &ZDConversation::setLastMessageAtFromString,
                     &ZDConversation::lastMessageAtAsString);
      map_->addField("posts_count", &ZDConversation::setMessageCountFromString,
                     &ZDConversation::messageCountAsString);
      map_->addNestedResourceField("user", &ZDConversation::setUser, &ZDConversation::otherUser, ZDUser::Class());
      // Sharing the setter with "user" makes the order of the two elements irrelevant as long as
      // one of them is the local player.
      map_->addNestedResourceField("other_user", &ZDConversation::setUser, &ZDConversation::otherUser,
                                   ZDUser::Class());
    }
    return *map_;
  }
  ZDService* getService() const override { return ZDConversationService::sharedInstance(); }
  std::optional<std::string> getResourceDiscoveredNotification() const override { return std::nullopt; }

 private:
  mutable ZDPointer<ZDResourceDataMap> map_;
};

}  // namespace

const ZDResourceClass& ZDConversation::Class() {
  static const ConversationClass instance;
  return instance;
}

void ZDConversation::setLastMessageAtFromString(const std::string& text) {
  lastMessageAt_ = DateFormatterZuraDuzav::railsFormatter().dateFromString(text);
}

std::optional<std::string> ZDConversation::lastMessageAtAsString() const {
  // An optional without a date must not be dereferenced, so a missing date gives no text.
  if (!lastMessageAt_) return std::nullopt;
  return DateFormatterZuraDuzav::railsFormatter().stringFromDate(*lastMessageAt_);
}

void ZDConversation::setMessageCountFromString(const std::string& text) { messageCount_ = ns::intValue(text); }

void ZDConversation::setUser(ns::Ref<ZDUser> user) {
  // A null or local user leaves the stored one untouched, so this setter cannot clear the field.
  // With local player "7", users 7 then 9 keep 9, and so do 9 then 7.
  if (user && !user->isLocalUser()) otherUser_ = std::move(user);
}
