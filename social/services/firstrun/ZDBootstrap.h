// ZDBootstrap: the reply to the login call ("bootstrap"): the account's access token, the user, the
// game's profile, the polling frequencies, counts, switches of the account and of presence. Flags
// read the element text's boolValue, counts its integerValue; strings are kept as given and are
// nil when the reply had no such element.
#pragma once

#include <optional>
#include <string>

#include "platform/ns/objects/Ref.h"
#include "social/services/resources/ZDResource.h"

class ZDGameProfilePageInfo;
class ZDUser;

class ZDBootstrap : public ZDResource {
 public:
  static const ZDResourceClass& Class();
  const ZDResourceClass& resourceClass() const override { return Class(); }

  ZDBootstrap();

  int minimumZuraDuzavVersionSupported = 0;
  int pollingFrequencyInChat = 0;
  int pollingFrequencyDefault = 0;
  bool loggedInUserHasSetName = false;
  bool loggedInUserHadFriendsOnBootup = false;
  bool loggedInUserIsNewUser = false;
  bool loggedInUserHasChatEnabled = false;
  std::optional<std::string> accessToken;
  std::optional<std::string> accessTokenSecret;
  bool loggedInUserHasHttpBasicCredential = false;
  bool loggedInUserHasFbconnectCredential = false;
  bool loggedInUserHasTwitterCredential = false;
  // Declared by the reply's resource but filled by no element.
  bool loggedInUserHasNonDeviceCredential = false;
  std::optional<std::string> clientApplicationId;
  std::optional<std::string> clientApplicationIconUrl;
  int unviewedChallengesCount = 0;
  int pendingFriendsCount = 0;
  int imsUnreadCount = 0;
  int subscribedThreadsUnreadCount = 0;
  int invitesUnreadCount = 0;
  int unfulfilledInvitesCount = 0;
  std::optional<std::string> suggestionsForumId;
  std::optional<std::string> initialDashboardScreen;
  std::optional<std::string> initialDashboardModalContentURL;
  bool initializePresenceService = false;
  bool pipeHttpOverPresenceService = false;
  std::optional<std::string> presenceQueue;
  bool loggedInUserHasShareLocationEnabled = false;

  ns::Ref<ZDGameProfilePageInfo> gameProfilePageInfo() const;
  void setGameProfilePageInfo(ns::Ref<ZDGameProfilePageInfo> info);
  ns::Ref<ZDUser> user() const;
  void setUser(ns::Ref<ZDUser> user);

 protected:
  ~ZDBootstrap() override;

 private:
  ns::Ref<ZDGameProfilePageInfo> gameProfilePageInfo_;
  ns::Ref<ZDUser> user_;
};
