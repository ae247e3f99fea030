// ZDUser and the game profile resources on their own: the field maps as the server writes them,
// the archives, the local-user rules, the picture source and the gamerscore.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/ns/data/UserDefaults.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/serialization/ZDXmlDocument.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDCoreHooks.h"
#include "social/services/common/ZDUser.h"
#include "social/services/gametab/ZDGameProfilePageComparisonInfo.h"
#include "social/services/gametab/ZDGameProfilePageInfo.h"
#include "social/services/resources/ZDArchiveValues.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDResourceClass.h"
#include "social/services/resources/ZDResourceNameMap.h"
#include "tests/support/TestDocuments.h"
#include "tests/support/TestFolder.h"

namespace {

// Parses small XML documents and saves and restores archives to check what a user and a game
// profile page hold afterwards. XML goes through the template below, which maps three element
// names to classes and returns the first resource read. Archives make a trip through a JSON
// defaults file, so that only what survives on disk counts. Most checks need nothing but the
// objects, whereas the fixture starts ZuraDuzav, because whether a user is local or online depends
// on its process-wide state. That state is torn down again after each fixture test.
template <typename T>
ns::Ref<T> first(const std::string& xml) {
  ZDResourceNameMap map;
  map.addResource("user", ZDUser::Class());
  map.addResource("game_profile_page_info", ZDGameProfilePageInfo::Class());
  map.addResource("game_profile_page_comparison_info", ZDGameProfilePageComparisonInfo::Class());
  auto document = ZDXmlDocument::xmlDocumentWithString(xml);
  ns::Ref<ZDPaginatedSeries> series = ZDResource::resourcesFromXml(*document, map);
  // The cast gives null when the first resource has another type, so callers assert the result
  // before they dereference it. The returned Ref keeps the resource usable after the local series
  // is gone.
  return ns::Ref<T>(dynamic_cast<T*>(series->objectAtIndex(0).get()));
}

// Reads a stored value back as another process would: through the JSON file.
ns::Value throughDefaultsFile(const std::filesystem::path& folder, const ns::Value& value) {
  // A file left by an earlier run could supply the value even if this run wrote nothing, so the
  // folder starts out empty.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    // The writer lives in its own block and is destroyed before the reader opens the same path, so
    // the value has to come from the file and not from the writer object.
    ns::UserDefaults writer(folder / "UserDefaults.json");
    writer.setObject(value, "archive");
    // This has to be an EXPECT: the fatal ASSERT macros return without a value and do not compile
    // in a function that returns one.
    EXPECT_TRUE(writer.synchronize());
  }
  ns::UserDefaults reader(folder / "UserDefaults.json");
  return reader.objectForKey("archive");
}

TEST(ZDUserResource, TheFieldMapReadsTheServersElements) {
  ns::Ref<ZDUser> user = first<ZDUser>(R"(<resources><user>
      <id>7</id><name>Ann</name><profile_picture_url>http://127.0.0.1/ann.png</profile_picture_url>
      <profile_picture_source></profile_picture_source><uses_facebook_profile_picture>true</uses_facebook_profile_picture>
      <last_played_game_id>311</last_played_game_id><last_played_game_name>Free Kick</last_played_game_name>
      <gamer_score>1250</gamer_score><following_local_user>1</following_local_user>
      <followed_by_local_user>0</followed_by_local_user><online>true</online>
      <lat>51.5007</lat><lng>-0.1246</lng></user></resources>)");
  ASSERT_TRUE(user);
  EXPECT_EQ(user->userId(), "7");
  EXPECT_EQ(user->name(), "Ann");
  EXPECT_EQ(user->profilePictureUrl(), "http://127.0.0.1/ann.png");
  // The element is present but empty, and that reads as no source at all, not as an empty string.
  EXPECT_EQ(user->profilePictureSource(), std::nullopt);
  // Flags accept both spellings: this one and the online flag arrive as "true", while
  // following_local_user arrives as "1".
  EXPECT_TRUE(user->usesFacebookProfilePicture());
  EXPECT_EQ(user->lastPlayedGameId(), "311");
  EXPECT_EQ(user->lastPlayedGameName(), "Free Kick");
  EXPECT_EQ(user->gamerScore(), 1250u);
  // "following_local_user" means this user follows the local player.
  EXPECT_TRUE(user->followsLocalUser());
  // This is the opposite direction, whether the local player follows this user, and "0" reads as
  // false. The two flags differ here so that a swapped mapping would show.
  EXPECT_FALSE(user->followedByLocalUser());
  EXPECT_DOUBLE_EQ(user->latitude(), 51.5007);
  EXPECT_DOUBLE_EQ(user->longitude(), -0.1246);
  // The text getters use one fixed form whatever the server sent: a coordinate gets six decimals,
  // so 51.5007 becomes "51.500700", and a true flag becomes "1".
  EXPECT_EQ(user->getLatitudeAsString(), "51.500700");
  EXPECT_EQ(user->getFollowsLocalUserAsString(), "1");
  EXPECT_EQ(user->getGamerScoreAsString(), "1250");
  EXPECT_EQ(ZDUser::Class().getResourceDiscoveredNotification(), "user_discovered");
}

TEST(ZDUserResource, TheArchiveKeepsAllThirteenValuesAndDoublesExactly) {
  ns::Ref<ZDUser> user = ns::make<ZDUser>();
  user->setResourceId("7");
  user->setName("Ann");
  // Only the Twitter flag is set, so this one call fills two of the thirteen values: the URL and
  // the source "TwitterCredential".
  user->changeProfilePictureUrl("http://127.0.0.1/a.png", false, true, false);
  // This must follow the picture change, which sets the same flag from its Facebook argument,
  // false here. The source is left alone, so the flag and the source are archived independently.
  user->setUsesFacebookProfilePicture("1");
  user->setLastPlayedGameId("311");
  user->setLastPlayedGameName("Free Kick");
  user->setFollowsLocalUserAsString("1");
  user->setFollowedByLocalUser(true);
  user->setGamerScore("4000000");
  user->setOnlineAsString("1");
  user->setLatitude("0.1000000000000000055511151231257827");
  // This longitude is the neighbouring double of -180. Text with six decimals would store it as
  // -180.000000 and lose it, whereas the latitude above, the double nearest 0.1, would survive
  // even that.
  user->setLongitude("-179.99999999999997");

  ns::Dictionary archive = user->encodeWithCoder();
  EXPECT_EQ(archive.count(), 13u);
  ns::Value stored = throughDefaultsFile(std::filesystem::path(TEST_BINARY_DIR) / "user_archive", archive);
  ns::Ref<ZDUser> back = ZDArchiveValues::unarchive<ZDUser>(stored);
  ASSERT_TRUE(back);
  // Comparing whole archives also covers the values that are not checked singly below, such as the
  // online flag and the two follow flags.
  EXPECT_EQ(back->encodeWithCoder(), archive);
  // EXPECT_EQ is deliberate: EXPECT_DOUBLE_EQ tolerates four units in the last place and would
  // accept -180 for the longitude.
  EXPECT_EQ(back->latitude(), user->latitude());
  EXPECT_EQ(back->longitude(), user->longitude());
  EXPECT_EQ(back->profilePictureSource(), "TwitterCredential");
  EXPECT_EQ(back->gamerScore(), 4000000u);
}

TEST(ZDUserResource, AnArchiveWithMissingOrMistypedKeysReadsNilFalseOrZero) {
  // Each key fails in its own way: the id is a number instead of text and reads nil, the name is
  // an array, the score is text that still parses to 12, and the latitude is text that is no
  // number and reads 0.
  ns::Ref<ZDUser> user = ZDUser::initWithCoder(
      ns::Dictionary{{"resourceId", 7}, {"name", ns::Array{}}, {"gamerScore", "12"}, {"latitude", "x"}});
  EXPECT_EQ(user->resourceId(), std::nullopt);
  // The name falls back to an empty string, unlike the id and the picture URL, which become nil.
  EXPECT_EQ(user->name(), "");
  EXPECT_EQ(user->profilePictureUrl(), std::nullopt);
  EXPECT_EQ(user->gamerScore(), 12u);
  EXPECT_EQ(user->latitude(), 0.0);
  EXPECT_FALSE(user->followsLocalUser());
  // A stored value that is not a dictionary gives a null Ref instead of an empty user, so callers
  // can tell a missing archive from a sparse one.
  EXPECT_FALSE(ZDArchiveValues::unarchive<ZDUser>(ns::Value("text")));
  EXPECT_FALSE(ZDArchiveValues::unarchive<ZDUser>(ns::Value()));
}

TEST(ZDUserResource, ThePictureSourceFollowsTheFirstKindThatIsSet) {
  struct Case {
    bool facebook, twitter, uploaded;
    std::optional<std::string> source;
  };
  // The flags rank Facebook, then Twitter, then upload. The first row sets all three and still
  // expects Facebook; each further row drops the strongest flag that is left.
  const Case cases[] = {
      {true, true, true, "FbconnectCredential"},
      {false, true, true, "TwitterCredential"},
      {false, false, true, "Upload"},
      {false, false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    // A fresh user for each row keeps the source of one row from hiding a missing assignment in
    // the next, which matters for the last row, where none is expected.
    ns::Ref<ZDUser> user = ns::make<ZDUser>();
    user->changeProfilePictureUrl("pic.png", c.facebook, c.twitter, c.uploaded);
    EXPECT_EQ(user->profilePictureSource(), c.source);
    EXPECT_EQ(user->usesFacebookProfilePicture(), c.facebook);
    EXPECT_EQ(user->profilePictureUrl(), "pic.png");
  }
  ns::Ref<ZDUser> user = ns::make<ZDUser>();
  // An empty URL is stored as none, even though the upload flag is set.
  user->changeProfilePictureUrl("", false, false, true);
  EXPECT_EQ(user->profilePictureUrl(), std::nullopt);
}

TEST(ZDUserResource, AdjustingTheGamerscoreByANegativeAmountLowersIt) {
  ns::Ref<ZDUser> user = ns::make<ZDUser>();
  user->setGamerScore("100");
  // The amount is signed: 100 - 30 gives 70, and the later + 5 gives 75.
  user->adjustGamerscore(-30);
  EXPECT_EQ(user->gamerScore(), 70u);
  user->adjustGamerscore(5);
  EXPECT_EQ(user->gamerScore(), 75u);
}

// Starts ZuraDuzav on an emptied folder with fresh standard defaults. TearDown shuts it down
// before it resets the defaults and releases the documents object, so nothing is taken away while
// the platform still runs.
class LocalUserRules : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::testFolder("local_user_rules");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    documents_.emplace(folder_);
    ns::UserDefaults::resetStandardUserDefaults();
    // The handler is process-wide and swallows assertion messages until TearDown passes an empty
    // one.
    ZDSetAssertionHandler([](const std::string&) {});
    ZuraDuzav::initializeWithProductKey("key", "secret", "Free Kick", ns::Dictionary());
  }
  void TearDown() override {
    ZuraDuzav::shutdown();
    ZDCoreHooks::install(nullptr);
    ZDSetAssertionHandler({});
    ns::UserDefaults::resetStandardUserDefaults();
    documents_.reset();
  }
  std::filesystem::path folder_;
  // Optional because the object can only be built once SetUp has created the folder, and because
  // TearDown has to destroy it at a fixed point.
  std::optional<test_support::TestDocuments> documents_;
};

TEST_F(LocalUserRules, ThePlaceholderAndTheOwnIdAreLocalAndTheLocalUserIsOnlineWithThePlatform) {
  ns::Ref<ZDUser> me = ns::make<ZDUser>();
  me->setResourceId("7");
  ns::Ref<ZDUser> other = ns::make<ZDUser>();
  other->setResourceId("8");
  ns::Ref<ZDUser> placeholder = ZDUser::invalidUser();
  // The placeholder counts as local before any local user is set, and still does once one is.
  EXPECT_TRUE(placeholder->isLocalUser());
  EXPECT_FALSE(me->isLocalUser());
  ZuraDuzav::setLocalUser(me);
  EXPECT_TRUE(me->isLocalUser());
  EXPECT_TRUE(placeholder->isLocalUser());
  EXPECT_FALSE(other->isLocalUser());
  // A user without an id is not local, so a missing id is not treated like the placeholder.
  EXPECT_FALSE(ns::make<ZDUser>()->isLocalUser());

  // The platform is offline here: the archived flag of the local user does not count.
  me->setOnlineAsString("1");
  other->setOnlineAsString("1");
  ASSERT_FALSE(ZuraDuzav::isOnline());
  EXPECT_FALSE(me->online());
  // Both users carry the same flag. For anyone but the local user it is returned as stored.
  EXPECT_TRUE(other->online());
}

TEST(ZDGameProfileResources, TheProfilePageKeepsElevenFieldsThroughItsArchive) {
  ns::Ref<ZDGameProfilePageInfo> info = first<ZDGameProfilePageInfo>(R"(<resources><game_profile_page_info>
      <id>311</id><name>Free Kick</name><short_name>Kick</short_name><icon_url>icon.png</icon_url>
      <has_chat_rooms>true</has_chat_rooms><has_leaderboards>true</has_leaderboards>
      <has_challenges>1</has_challenges><has_achievements>true</has_achievements><has_ipurchase>true</has_ipurchase>
      <is_owned_by_local_player>true</is_owned_by_local_player><suggestions_topic_id>55</suggestions_topic_id>
      <has_featured_application>true</has_featured_application></game_profile_page_info></resources>)");
  ASSERT_TRUE(info);
  ns::Value stored = throughDefaultsFile(std::filesystem::path(TEST_BINARY_DIR) / "profile_archive",
                                         info->encodeWithCoder());
  ns::Ref<ZDGameProfilePageInfo> back = ZDArchiveValues::unarchive<ZDGameProfilePageInfo>(stored);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->resourceId(), "311");
  EXPECT_EQ(back->name(), "Free Kick");
  EXPECT_EQ(back->shortName(), "Kick");
  EXPECT_EQ(back->iconUrl(), "icon.png");
  // The element suggestions_topic_id is what fills the forum id.
  EXPECT_EQ(back->suggestionsForumId(), "55");
  // The challenges flag came as "1" and the others as "true"; both spellings have to survive as
  // true.
  EXPECT_TRUE(back->hasChatRooms() && back->hasLeaderboards() && back->hasChallenges() &&
              back->hasAchievements() && back->hasiPurchase() && back->ownedByLocalPlayer() &&
              back->hasFeaturedApplication());

  ns::Ref<ZDGameProfilePageInfo> empty = ZDGameProfilePageInfo::initWithCoder(ns::Dictionary());
  // A missing name is nil here, whereas a ZDUser reads an unusable name as an empty string.
  EXPECT_EQ(empty->name(), std::nullopt);
  EXPECT_EQ(empty->suggestionsForumId(), std::nullopt);
  EXPECT_FALSE(empty->ownedByLocalPlayer() || empty->hasChatRooms() || empty->hasFeaturedApplication());
}

TEST(ZDGameProfileResources, TheComparisonReadsTheSingularLocalAchievementsElement) {
  ns::Ref<ZDGameProfilePageComparisonInfo> comparison =
      first<ZDGameProfilePageComparisonInfo>(R"(<resources><game_profile_page_comparison_info>
      <game_profile_page_info><id>311</id><name>Free Kick</name></game_profile_page_info>
      <local_user_achievements_score>10</local_user_achievements_score>
      <local_users_achievements_score>99</local_users_achievements_score>
      <compared_users_achievements_score>20</compared_users_achievements_score>
      <local_users_challenges_score>30</local_users_challenges_score>
      <compared_users_challenges_score>40</compared_users_challenges_score>
      <local_users_leaderboards_score>50</local_users_leaderboards_score>
      <compared_users_leaderboards_score>60</compared_users_leaderboards_score>
      </game_profile_page_comparison_info></resources>)");
  ASSERT_TRUE(comparison);
  // The document holds both spellings, 10 under local_user_ and 99 under local_users_. Only the
  // singular one is read for achievements, while the challenge and leaderboard scores use the
  // plural. Each score has its own number, so a mixed-up mapping would show.
  EXPECT_EQ(comparison->localUsersAchievementsScore(), 10);
  EXPECT_EQ(comparison->comparedUsersAchievementsScore(), 20);
  EXPECT_EQ(comparison->localUsersChallengesScore(), 30);
  EXPECT_EQ(comparison->comparedUsersChallengesScore(), 40);
  EXPECT_EQ(comparison->localUsersLeaderboardsScore(), 50);
  EXPECT_EQ(comparison->comparedUsersLeaderboardsScore(), 60);
  ASSERT_TRUE(comparison->gameProfilePageInfo());
  EXPECT_EQ(comparison->gameProfilePageInfo()->name(), "Free Kick");
}

}  // namespace
