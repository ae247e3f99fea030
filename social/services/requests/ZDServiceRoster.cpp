// The two orders of the feature services.
#include "social/services/requests/ZDServiceRoster.h"

#include <iterator>

#include "social/core/presence/ZDPresenceService.h"
#include "social/services/account/ZDSocialNotificationService.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/account/ZDUsersCredentialService.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/challenges/ZDChallengeDefinitionService.h"
#include "social/services/challenges/ZDChallengeService.h"
#include "social/services/chat/ZDChatMessageService.h"
#include "social/services/chat/ZDChatRoomDefinitionService.h"
#include "social/services/chat/ZDChatRoomInstanceService.h"
#include "social/services/common/ZDPushNotificationService.h"
#include "social/services/common/ZDTickerService.h"
#include "social/services/conversations/ZDConversationService.h"
#include "social/services/discovery/ZDApplicationDescriptionService.h"
#include "social/services/discovery/ZDClientApplicationService.h"
#include "social/services/discovery/ZDGameDiscoveryService.h"
#include "social/services/firstrun/ZDBootstrapService.h"
#include "social/services/forums/ZDForumService.h"
#include "social/services/friends/ZDFriendsService.h"
#include "social/services/gametab/ZDAnnouncementService.h"
#include "social/services/invitations/ZDInviteService.h"
#include "social/services/mypage/ZDProfileService.h"
#include "social/services/mypage/ZDSubscriptionService.h"
#include "social/services/mypage/ZDUserSettingService.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "social/services/scores/ZDLeaderboardService.h"
#include "social/services/storage/ZDCloudStorageService.h"

namespace {

// The roster's function pointer must return ZDService*, and a pointer to a function returning a
// derived class does not convert to that type. This wrapper converts the result instead, which
// needs the full definition of each service and hence the long list of includes.
template <typename Service>
ZDService* runningInstance() {
  return Service::sharedInstance();
}

// Builds one row from a service type. The type must offer static initializeService and
// shutdownService functions that take and return nothing, and a sharedInstance whose result
// converts to ZDService*. Being constexpr, it lets both tables be built at compile time, before
// any service exists.
template <typename Service>
constexpr ZDServiceRosterEntry entry(const char* className) {
  return {className, &Service::initializeService, &Service::shutdownService, &runningInstance<Service>};
}

// Makes the name from the same token as the type, so the text in className cannot drift from the
// class it stands beside. A renamed class changes its name in the roster too.
#define ZD_ROSTER_ENTRY(Service) entry<Service>(#Service)

// Position is the only ordering rule: no entry states what it depends on. Before moving a row,
// check what that service's initializeService and init use, since the services below it do not
// exist yet when the table is walked from the top.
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

// Not simply the start order reversed, so walking the other table backwards cannot replace it. The
// 15 rows from announcements to leaderboards do mirror the start, but high scores go before push
// and social notifications, the ticker and cloud storage go 23rd and 24th although started 25th
// and 26th, and invites and presence, started last, are also released last.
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

// A service added to one table alone makes the sizes 29 and 28 and stops the build; a new service
// needs a row in each table and both numbers raised. Only the lengths are compared: a service
// listed twice in place of another still gives 28, so uniqueness has to be kept by hand.
static_assert(std::size(kStartOrder) == 28 && std::size(kShutdownOrder) == 28);

}  // namespace

// The span refers to a constexpr array with static storage, so it stays valid for the whole run
// and callers need not copy it.
std::span<const ZDServiceRosterEntry> ZDServiceRoster::startOrder() { return kStartOrder; }
std::span<const ZDServiceRosterEntry> ZDServiceRoster::shutdownOrder() { return kShutdownOrder; }
