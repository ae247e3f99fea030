// Every feature service's resource name map after the client's start-up: element names and the
// classes they become, in order, one row per service.
#include <gtest/gtest.h>

#include <map>

#include "social/services/requests/ZDService.h"
#include "social/services/requests/ZDServiceRoster.h"
#include "social/services/resources/ZDResourceClass.h"
#include "tests/social/startup/StartUpFixture.h"

namespace {

using NameMap = std::vector<std::pair<std::string, std::string>>;

// Each map is a vector of pairs, so comparing two of them checks the order of the names as well as
// the pairs. Both the offline and the bootstrap rows use this list. Its "leaderboard" element
// becomes ZDLeaderboard_Sync, while the leaderboard service maps the same name to ZDLeaderboard.
const NameMap kOfflineResources = {{"game_profile_page_info", "ZDGameProfilePageInfo"},
                                   {"offline", "ZDOffline"},
                                   {"achievement", "ZDAchievement"},
                                   {"unlocked_achievement", "ZDUnlockedAchievement"},
                                   {"high_score", "ZDHighScore"},
                                   {"leaderboard", "ZDLeaderboard_Sync"},
                                   {"leaderboard_aggregation", "ZDLeaderboardAggregation"},
                                   {"user", "ZDUser"}};

// Called while the constants of this file are being initialised, which happens from top to bottom.
// kOfflineResources must therefore stay above kNameMaps, or this would copy from a vector that has
// not been constructed yet.
NameMap bootstrapResources() {
  NameMap map = {{"bootstrap", "ZDBootstrap"}};
  // Appending keeps "bootstrap" first, so the result is that one pair followed by the eight
  // offline ones, nine in all.
  map.insert(map.end(), kOfflineResources.begin(), kOfflineResources.end());
  return map;
}

// Keys must equal the className of the roster entries. The order of the rows does not matter, but
// the order inside a row does. A service without resources still needs its empty row, as
// ZDPushNotificationService has, because the test looks up every roster entry. One element name
// may become different classes: "discussion" is a ZDForumThread for the forum and a ZDAnnouncement
// for announcements.
const std::map<std::string, NameMap> kNameMaps = {
    {"ZDOfflineService", kOfflineResources},
    {"ZDBootstrapService", bootstrapResources()},
    {"ZDUserSettingService",
     {{"user_setting", "ZDUserSetting"},
      {"setting", "ZDUserSetting"},
      {"user_setting_push_controller", "ZDUserSettingPushController"},
      {"news_letter_subscription", "ZDNewsletterSubscription"}}},
    {"ZDHighScoreService",
     {{"high_score", "ZDHighScore"},
      {"abridged_score", "ZDAbridgedHighScore"},
      {"blob_upload_parameters", "ZDS3UploadParameters"}}},
    {"ZDSocialNotificationService", {{"image_url", "ZDImageUrl"}}},
    {"ZDPushNotificationService", {}},
    {"ZDLeaderboardService", {{"leaderboard", "ZDLeaderboard"}}},
    {"ZDApplicationDescriptionService", {{"application_description", "ZDApplicationDescription"}}},
    {"ZDChatRoomDefinitionService",
     {{"chat_room_definition", "ZDChatRoomDefinition"}, {"chat_room_instance", "ZDChatRoomInstance"}}},
    {"ZDChatRoomInstanceService", {{"chat_room_instance", "ZDChatRoomInstance"}}},
    {"ZDChatMessageService", {{"chat_message", "ZDChatMessage"}}},
    {"ZDProfileService",
     {{"played_game", "ZDPlayedGame"},
      {"gamerscore", "ZDGamerscore"},
      {"user_game_stat", "ZDUserGameStat"},
      {"user", "ZDUser"},
      {"users_credential", "ZDUsersCredential"}}},
    {"ZDClientApplicationService",
     {{"played_game", "ZDPlayedGame"},
      {"user_game_stat", "ZDUserGameStat"},
      {"user", "ZDUser"},
      {"game_profile_page_info", "ZDGameProfilePageInfo"},
      {"game_profile_page_comparison_info", "ZDGameProfilePageComparisonInfo"},
      {"client_application_user", "ZDPlayerReview"}}},
    {"ZDUserService", {{"user", "ZDUser"}, {"http_basic_credential", "ZDHttpBasicCredential"}}},
    {"ZDAchievementService",
     {{"achievement", "ZDAchievement"}, {"unlocked_achievement", "ZDUnlockedAchievement"}}},
    {"ZDChallengeService",
     {{"challenge", "ZDChallenge"}, {"challenges_user", "ZDChallengeToUser"}, {"user", "ZDUser"}}},
    {"ZDChallengeDefinitionService",
     {{"challenge_definition", "ZDChallengeDefinition"},
      {"challenge_definition_stats", "ZDChallengeDefinitionStats"}}},
    {"ZDUsersCredentialService", {{"users_credential", "ZDUsersCredential"}}},
    {"ZDFriendsService",
     {{"user", "ZDUser"}, {"game_player", "ZDGamePlayer"}, {"users_credential", "ZDUsersCredential"}}},
    {"ZDForumService", {{"topic", "ZDForumTopic"}, {"discussion", "ZDForumThread"}, {"post", "ZDForumPost"}}},
    {"ZDAnnouncementService", {{"discussion", "ZDAnnouncement"}, {"post", "ZDForumPost"}}},
    {"ZDGameDiscoveryService",
     {{"game_discovery_category", "ZDGameDiscoveryCategory"},
      {"game_discovery_image_hyperlink", "ZDGameDiscoveryImageHyperlink"},
      {"game_discovery_news_item", "ZDGameDiscoveryNewsItem"},
      {"played_game", "ZDPlayedGame"}}},
    {"ZDSubscriptionService", {{"subscription", "ZDSubscription"}}},
    {"ZDConversationService", {{"conversation", "ZDConversation"}, {"post", "ZDForumPost"}}},
    {"ZDTickerService", {{"ticker", "ZDTicker"}}},
    {"ZDCloudStorageService", {{"cloud_store", "ZDCloudStorageBlob"}}},
    {"ZDPresenceService",
     {{"user", "ZDUser"}, {"post", "ZDForumPost"}, {"presence_queue", "ZDPresenceQueue"}}},
    {"ZDInviteService",
     {{"user", "ZDUser"}, {"invite", "ZDInvite"}, {"invite_definition", "ZDInviteDefinition"}}},
};

using ServiceNameMaps = startup_test::StartUpFixture;

// The shared instances are asked for only after start(), which is what creates the services.
TEST_F(ServiceNameMaps, EveryServiceMapsItsElementNamesToItsClasses) {
  start();
  // The loop below catches a service without a row; this count catches a row without a service.
  // Adding or removing a service therefore means changing the table too.
  ASSERT_EQ(ZDServiceRoster::startOrder().size(), kNameMaps.size());
  for (const ZDServiceRosterEntry& service : ZDServiceRoster::startOrder()) {
    SCOPED_TRACE(service.className);
    const auto expected = kNameMaps.find(service.className);
    // Has to stop the test rather than merely record a failure, because expected->second is read
    // further down.
    ASSERT_NE(expected, kNameMaps.end());
    ASSERT_NE(service.sharedInstance(), nullptr);
    NameMap actual;
    // Turns the live map into name and class name pairs in the order entries() yields them, so it
    // can be compared directly with the row.
    for (const auto& [name, resourceClass] : service.sharedInstance()->getKnownResources().entries()) {
      actual.emplace_back(name, resourceClass->className());
    }
    // A mismatch here does not end the loop, so one run reports every service whose map differs.
    EXPECT_EQ(actual, expected->second);
  }
}

}  // namespace
