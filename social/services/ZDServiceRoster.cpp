// The two orders of the feature services.
#include "services/ZDServiceRoster.h"

#include <iterator>

#include "core/ZDPresenceService.h"
#include "services/ZDAchievementService.h"
#include "services/ZDAnnouncementService.h"
#include "services/ZDApplicationDescriptionService.h"
#include "services/ZDBootstrapService.h"
#include "services/ZDChallengeDefinitionService.h"
#include "services/ZDChallengeService.h"
#include "services/ZDChatMessageService.h"
#include "services/ZDChatRoomDefinitionService.h"
#include "services/ZDChatRoomInstanceService.h"
#include "services/ZDClientApplicationService.h"
#include "services/ZDCloudStorageService.h"
#include "services/ZDConversationService.h"
#include "services/ZDForumService.h"
#include "services/ZDFriendsService.h"
#include "services/ZDGameDiscoveryService.h"
#include "services/ZDHighScoreService.h"
#include "services/ZDInviteService.h"
#include "services/ZDLeaderboardService.h"
#include "services/ZDOfflineService.h"
#include "services/ZDProfileService.h"
#include "services/ZDPushNotificationService.h"
#include "services/ZDSocialNotificationService.h"
#include "services/ZDSubscriptionService.h"
#include "services/ZDTickerService.h"
#include "services/ZDUserService.h"
#include "services/ZDUserSettingService.h"
#include "services/ZDUsersCredentialService.h"

namespace {

// Lists the feature services in two fixed orders, one for starting and one for shutting down. Each
// entry pairs a class name with pointers to the service's static start, shutdown and instance
// functions, so a caller can run all services through one entry type without knowing their
// classes. The tables are compile-time constants and hold no instances; an instance is looked up
// when the entry's function is called.
template <typename Service>
ZDService* runningInstance() {
  // The conversion to the base pointer happens here. Pointers to functions with different return
  // types do not convert to each other, so an entry could not store a sharedInstance that returns
  // its own class.
  return Service::sharedInstance();
}

// Only takes addresses, so building the tables neither starts nor touches a service.
template <typename Service>
constexpr ZDServiceRosterEntry entry(const char* className) {
  return {className, &Service::initializeService, &Service::shutdownService, &runningInstance<Service>};
}

// Makes the name and the functions from one token, so they cannot disagree:
// ZD_ROSTER_ENTRY(ZDUserService) becomes entry<ZDUserService>("ZDUserService").
#define ZD_ROSTER_ENTRY(Service) entry<Service>(#Service)

// The position in the table is the order itself. The offline service comes first and the bootstrap
// service second, ahead of all the others.
constexpr ZDServiceRosterEntry kStartOrder[] = {
    ZD_ROSTER_ENTRY(ZDOfflineService),
    ZD_ROSTER_ENTRY(ZDBootstrapService),
    ZD_ROSTER_ENTRY(ZDUserSettingService),
    ZD_ROSTER_ENTRY(ZDHighScoreService),
    ZD_ROSTER_ENTRY(ZDSocialNotificationService),
    ZD_ROSTER_ENTRY(ZDPushNotificationService),
    ZD_ROSTER_ENTRY(ZDLeaderboardService),
    ZD_ROSTER_ENTRY(ZDApplicationDescriptionService),
    ZD_ROSTER_ENTRY(ZDChatRoomDefinitionService),
    ZD_ROSTER_ENTRY(ZDChatRoomInstanceService),
    ZD_ROSTER_ENTRY(ZDChatMessageService),
    ZD_ROSTER_ENTRY(ZDProfileService),
    ZD_ROSTER_ENTRY(ZDClientApplicationService),
    ZD_ROSTER_ENTRY(ZDUserService),
    ZD_ROSTER_ENTRY(ZDAchievementService),
    ZD_ROSTER_ENTRY(ZDChallengeService),
    ZD_ROSTER_ENTRY(ZDChallengeDefinitionService),
    ZD_ROSTER_ENTRY(ZDUsersCredentialService),
    ZD_ROSTER_ENTRY(ZDFriendsService),
    ZD_ROSTER_ENTRY(ZDForumService),
    ZD_ROSTER_ENTRY(ZDAnnouncementService),
    ZD_ROSTER_ENTRY(ZDGameDiscoveryService),
    ZD_ROSTER_ENTRY(ZDSubscriptionService),
    ZD_ROSTER_ENTRY(ZDConversationService),
    ZD_ROSTER_ENTRY(ZDTickerService),
    ZD_ROSTER_ENTRY(ZDCloudStorageService),
    ZD_ROSTER_ENTRY(ZDPresenceService),
    ZD_ROSTER_ENTRY(ZDInviteService),
};

// Not the plain reverse of the start order, so it must not be generated from it. Announcement back
// to leaderboard (21st to 7th at start) does run in reverse, but the high-score service goes
// before the two notification services, though it also started before them. The offline service is
// 26th, with only invite and presence after it.
constexpr ZDServiceRosterEntry kShutdownOrder[] = {
    ZD_ROSTER_ENTRY(ZDGameDiscoveryService),
    ZD_ROSTER_ENTRY(ZDConversationService),
    ZD_ROSTER_ENTRY(ZDSubscriptionService),
    ZD_ROSTER_ENTRY(ZDAnnouncementService),
    ZD_ROSTER_ENTRY(ZDForumService),
    ZD_ROSTER_ENTRY(ZDFriendsService),
    ZD_ROSTER_ENTRY(ZDUsersCredentialService),
    ZD_ROSTER_ENTRY(ZDChallengeDefinitionService),
    ZD_ROSTER_ENTRY(ZDChallengeService),
    ZD_ROSTER_ENTRY(ZDAchievementService),
    ZD_ROSTER_ENTRY(ZDUserService),
    ZD_ROSTER_ENTRY(ZDClientApplicationService),
    ZD_ROSTER_ENTRY(ZDProfileService),
    ZD_ROSTER_ENTRY(ZDChatMessageService),
    ZD_ROSTER_ENTRY(ZDChatRoomInstanceService),
    ZD_ROSTER_ENTRY(ZDChatRoomDefinitionService),
    ZD_ROSTER_ENTRY(ZDApplicationDescriptionService),
    ZD_ROSTER_ENTRY(ZDLeaderboardService),
    ZD_ROSTER_ENTRY(ZDHighScoreService),
    ZD_ROSTER_ENTRY(ZDPushNotificationService),
    ZD_ROSTER_ENTRY(ZDSocialNotificationService),
    ZD_ROSTER_ENTRY(ZDUserSettingService),
    ZD_ROSTER_ENTRY(ZDTickerService),
    ZD_ROSTER_ENTRY(ZDCloudStorageService),
    ZD_ROSTER_ENTRY(ZDBootstrapService),
    ZD_ROSTER_ENTRY(ZDOfflineService),
    ZD_ROSTER_ENTRY(ZDInviteService),
    ZD_ROSTER_ENTRY(ZDPresenceService),
};

#undef ZD_ROSTER_ENTRY

// Checks the lengths only. A new service needs an entry in both tables and both numbers raised;
// that the tables name the same services has to be kept by hand.
static_assert(std::size(kStartOrder) == 28 && std::size(kShutdownOrder) == 28);

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const ZDServiceRosterEntry> ZDServiceRoster::startOrder() { return kStartOrder; }
std::span<const ZDServiceRosterEntry> ZDServiceRoster::shutdownOrder() { return kShutdownOrder; }
