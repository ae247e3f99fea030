// ZDGameProfilePageInfo: a game's profile page: its names, icon and which features of the service
// it uses. The running game's page is the facade's local game profile info, kept in the user
// defaults as an archive (a dictionary of the eleven keyed values plus the id, as a JSON object).
// Main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/collections/Dictionary.h"
#include "social/services/resources/ZDResource.h"

class ZDGameProfilePageInfo : public ZDResource {
 public:
  ZDGameProfilePageInfo() = default;

  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  // The running game's page before the server sent one: the facade's display names, owned by the
  // local player, forum "0", no features.
  static ns::Ref<ZDGameProfilePageInfo> defaultInfo();
  // Whether this is the running game's page (same id as the facade's local game profile info).
  bool isLocalGameInfo() const;

  // The archived form (encodeWithCoder:).
  ns::Dictionary encodeWithCoder() const;
  // A page from an archive (initWithCoder:); a missing or mistyped key reads as nil or false.
  static ns::Ref<ZDGameProfilePageInfo> initWithCoder(const ns::Dictionary& coder);

  const std::optional<std::string>& name() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  const std::optional<std::string>& shortName() const { return shortName_; }
  void setShortName(const std::string& shortName) { shortName_ = shortName; }
  const std::optional<std::string>& iconUrl() const { return iconUrl_; }
  void setIconUrl(const std::string& iconUrl) { iconUrl_ = iconUrl; }
  const std::optional<std::string>& suggestionsForumId() const { return suggestionsForumId_; }
  void setSuggestionsForumId(const std::string& forumId) { suggestionsForumId_ = forumId; }

  bool hasChatRooms() const { return hasChatRooms_; }
  bool hasLeaderboards() const { return hasLeaderboards_; }
  bool hasChallenges() const { return hasChallenges_; }
  bool hasAchievements() const { return hasAchievements_; }
  bool hasiPurchase() const { return hasiPurchase_; }
  bool ownedByLocalPlayer() const { return ownedByLocalPlayer_; }
  bool hasFeaturedApplication() const { return hasFeaturedApplication_; }
  // The field map's setters: text read as a flag.
  void setHasChatRooms(const std::string& flag);
  void setHasLeaderboards(const std::string& flag);
  void setHasChallenges(const std::string& flag);
  void setHasAchievements(const std::string& flag);
  void setHasiPurchase(const std::string& flag);
  void setOwnedByLocalPlayer(const std::string& flag);
  void setHasFeaturedApplication(const std::string& flag);

 private:
  ~ZDGameProfilePageInfo() override = default;

  std::optional<std::string> name_;
  std::optional<std::string> shortName_;
  std::optional<std::string> iconUrl_;
  bool hasChatRooms_ = false;
  bool hasLeaderboards_ = false;
  bool hasChallenges_ = false;
  bool hasAchievements_ = false;
  bool hasiPurchase_ = false;
  bool ownedByLocalPlayer_ = false;
  std::optional<std::string> suggestionsForumId_;
  bool hasFeaturedApplication_ = false;
};
