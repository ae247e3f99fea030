// ZDGameProfilePageInfo: its class object and field map, the default page and the archive.
#include "social/services/gametab/ZDGameProfilePageInfo.h"

#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDPointer.h"
#include "social/services/resources/ZDArchiveValues.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceDataMap.h"

namespace {

// Gives a game's profile page its two outside forms, the server element and the local archive, and
// supplies the page used for the running game before the server sends one. Elements pass through
// the field map, which getDataMap() builds once and whose flag setters take text and convert it
// with flagFromText. The archive bypasses that map: encodeWithCoder and initWithCoder use their
// own keys and store flags as booleans. A new persistent field therefore needs an entry in the map
// and one in each of the two archive methods.
class GameProfilePageInfoClass final : public ZDResourceClassOf<ZDGameProfilePageInfo> {
 public:
  GameProfilePageInfoClass() : ZDResourceClassOf<ZDGameProfilePageInfo>("ZDGameProfilePageInfo") {}
  std::string getResourceName() const override { return "game_profile_page_info"; }
  const ZDResourceDataMap& getDataMap() const override;
  ZDService* getService() const override { return nullptr; }
  std::optional<std::string> getResourceDiscoveredNotification() const override { return std::nullopt; }

 private:
  mutable ZDPointer<ZDResourceDataMap> map_;
};

const ZDResourceDataMap& GameProfilePageInfoClass::getDataMap() const {
  // The first call fills the map and later calls return the same one, so the field list is fixed
  // for the run.
  if (!map_) {
    using Info = ZDGameProfilePageInfo;
    map_.reset(new ZDResourceDataMap());
    map_->addField("name", &Info::setName, &Info::name);
    map_->addField("short_name", &Info::setShortName, &Info::shortName);
    map_->addField("icon_url", &Info::setIconUrl, &Info::iconUrl);
    // Flags are registered with a setter that takes text and a getter that returns bool, so the
    // two sides of one entry differ in type.
    map_->addField("has_chat_rooms", &Info::setHasChatRooms, &Info::hasChatRooms);
    map_->addField("has_leaderboards", &Info::setHasLeaderboards, &Info::hasLeaderboards);
    map_->addField("has_challenges", &Info::setHasChallenges, &Info::hasChallenges);
    map_->addField("has_achievements", &Info::setHasAchievements, &Info::hasAchievements);
    map_->addField("has_ipurchase", &Info::setHasiPurchase, &Info::hasiPurchase);
    map_->addField("is_owned_by_local_player", &Info::setOwnedByLocalPlayer, &Info::ownedByLocalPlayer);
    // The element name says topic while the member and the archive key say forum; this entry is
    // where the two names meet. The id is kept as text, not as a number.
    map_->addField("suggestions_topic_id", &Info::setSuggestionsForumId, &Info::suggestionsForumId);
    map_->addField("has_featured_application", &Info::setHasFeaturedApplication,
                   &Info::hasFeaturedApplication);
  }
  return *map_;
}

}  // namespace

using ZDArchiveValues::flagFromText;

const ZDResourceClass& ZDGameProfilePageInfo::Class() {
  static const GameProfilePageInfoClass instance;
  return instance;
}

// Writes the members directly, since setOwnedByLocalPlayer takes text. The icon URL stays unset
// and the feature flags keep their initial false; no resource id is assigned here.
ns::Ref<ZDGameProfilePageInfo> ZDGameProfilePageInfo::defaultInfo() {
  ns::Ref<ZDGameProfilePageInfo> info = ns::make<ZDGameProfilePageInfo>();
  info->name_ = ZuraDuzav::applicationDisplayName();
  info->shortName_ = ZuraDuzav::applicationShortDisplayName();
  info->ownedByLocalPlayer_ = true;
  info->suggestionsForumId_ = "0";
  return info;
}

// Compares ids, not objects, so a separately decoded or fetched copy of the running game's page
// also counts as local. When the facade has no page yet, the answer is false.
bool ZDGameProfilePageInfo::isLocalGameInfo() const {
  ns::Ref<ZDGameProfilePageInfo> local = ZuraDuzav::localGameProfileInfo();
  return local && local->resourceId() == resourceId();
}

// The keys must match those in initWithCoder letter for letter, because a key that differs reads
// back as nil or false instead of failing. They are not the element names: "short_name" from the
// server is "shortName" here. Renaming one also cuts off archives already stored.
ns::Dictionary ZDGameProfilePageInfo::encodeWithCoder() const {
  using ZDArchiveValues::fromOptionalText;
  ns::Dictionary coder;
  // Optional texts go through fromOptionalText, which takes the unset case too; the flags below
  // are stored as they are.
  coder.setObject(fromOptionalText(resourceId()), "resourceId");
  coder.setObject(fromOptionalText(name_), "name");
  coder.setObject(fromOptionalText(shortName_), "shortName");
  coder.setObject(fromOptionalText(iconUrl_), "iconUrl");
  coder.setObject(hasChatRooms_, "hasChatRooms");
  coder.setObject(hasLeaderboards_, "hasLeaderboards");
  coder.setObject(hasChallenges_, "hasChallenges");
  coder.setObject(hasAchievements_, "hasAchievements");
  coder.setObject(hasiPurchase_, "hasiPurchase");
  coder.setObject(ownedByLocalPlayer_, "ownedByLocalPlayer");
  coder.setObject(fromOptionalText(suggestionsForumId_), "suggestionsForumId");
  coder.setObject(hasFeaturedApplication_, "hasFeaturedApplication");
  return coder;
}

// Builds a new page and leaves the facade's current one untouched; the caller decides what to do
// with the result.
ns::Ref<ZDGameProfilePageInfo> ZDGameProfilePageInfo::initWithCoder(const ns::Dictionary& coder) {
  using ZDArchiveValues::text;
  ns::Ref<ZDGameProfilePageInfo> info = ns::make<ZDGameProfilePageInfo>();
  // The id goes through its setter, unlike the fields below, which are this class's own members.
  info->setResourceId(text(coder, "resourceId"));
  info->name_ = text(coder, "name");
  info->shortName_ = text(coder, "shortName");
  info->iconUrl_ = text(coder, "iconUrl");
  // Flags are read with boolValue, matching the booleans that encodeWithCoder stores; flagFromText
  // is only for the text that the field map's setters receive.
  info->hasChatRooms_ = coder.objectForKey("hasChatRooms").boolValue();
  info->hasLeaderboards_ = coder.objectForKey("hasLeaderboards").boolValue();
  info->hasChallenges_ = coder.objectForKey("hasChallenges").boolValue();
  info->hasAchievements_ = coder.objectForKey("hasAchievements").boolValue();
  info->hasiPurchase_ = coder.objectForKey("hasiPurchase").boolValue();
  info->ownedByLocalPlayer_ = coder.objectForKey("ownedByLocalPlayer").boolValue();
  info->suggestionsForumId_ = text(coder, "suggestionsForumId");
  info->hasFeaturedApplication_ = coder.objectForKey("hasFeaturedApplication").boolValue();
  return info;
}

void ZDGameProfilePageInfo::setHasChatRooms(const std::string& flag) { hasChatRooms_ = flagFromText(flag); }
void ZDGameProfilePageInfo::setHasLeaderboards(const std::string& flag) {
  hasLeaderboards_ = flagFromText(flag);
}
void ZDGameProfilePageInfo::setHasChallenges(const std::string& flag) { hasChallenges_ = flagFromText(flag); }
void ZDGameProfilePageInfo::setHasAchievements(const std::string& flag) {
  hasAchievements_ = flagFromText(flag);
}
void ZDGameProfilePageInfo::setHasiPurchase(const std::string& flag) { hasiPurchase_ = flagFromText(flag); }
void ZDGameProfilePageInfo::setOwnedByLocalPlayer(const std::string& flag) {
  ownedByLocalPlayer_ = flagFromText(flag);
}
void ZDGameProfilePageInfo::setHasFeaturedApplication(const std::string& flag) {
  hasFeaturedApplication_ = flagFromText(flag);
}
