// The bridge over the production client: an offline client on a fresh documents folder, the Ulmar
// extension over the service's hook, the credentials of a reply, and the challenge files in the
// client's own file form.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/bridge/VyrZuraDuzav.h"
#include "game/bridge/VyrZuraDuzavChallengeManager.h"
#include "game/bridge/zdclient/Ulmar.h"
#include "game/bridge/zdclient/ZuraDuzavSocialClient.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/files/FileContents.h"
#include "platform/plat/files/Paths.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/services/account/ZDSocialNotificationService.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/challenges/ZDChallengeToUser.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/resources/ZDTableSectionDescription.h"
#include "tests/game/social_fake/ScopedDocuments.h"

namespace {

class ProductionClientTest : public ::testing::Test {
 protected:
  ProductionClientTest() { VyrZuraDuzav::InstallClient(std::make_unique<ZuraDuzavSocialClient>()); }
  // The game never shuts the client down; the next test's start-up needs it gone.
  ~ProductionClientTest() override {
    VyrZuraDuzav::InstallClient(nullptr);
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::shutdown();
    gk::LocalPlayer::localPlayer().reset();
  }

  static void Initialise() {
    VyrZuraDuzav::Initialise("Short", "Display", "Qz7pLmR2vXc9TnK4wYhJd", "secret",
                             VyrZuraDuzav::NOTIFICATION_POSITION_DEFAULT, true,
                             VyrZuraDuzav::CONFIG_ORIENTATION_PORTRAIT, false);
  }

  ScopedDocuments documents_;
};

TEST_F(ProductionClientTest, TheBridgeSeesAnOfflineClient) {
  Initialise();
  EXPECT_TRUE(VyrZuraDuzav::isInitialized());
  EXPECT_FALSE(VyrZuraDuzav::IsEnabled());
  EXPECT_FALSE(VyrZuraDuzav::IsConnected());
  ASSERT_NE(VyrZuraDuzav::GetChallengeManager(), nullptr);
  EXPECT_EQ(VyrZuraDuzav::GetChallengeManager()->GetCurrentChallenge(), nullptr);

  // Requests fail through their failure delegates: sharing stays off. The score and the unlock are
  // kept in the offline tables for the player who has not logged in (user "0"): nothing waits.
  VyrZuraDuzav::setSharingEnabled(true);
  VyrZuraDuzav::UpdateSharingStatus();
  EXPECT_FALSE(VyrZuraDuzav::UserHasSharingEnabled());
  VyrZuraDuzav::SetHighScore(10, "42");
  VyrZuraDuzav::AwardAchievement("835362");
  VyrZuraDuzav::SendSocialNotification("text", "image");
  VyrZuraDuzav::LaunchDashboard();
  EXPECT_TRUE(VyrZuraDuzav::GetWaitingScores().empty());
  EXPECT_TRUE(VyrZuraDuzav::GetAchievementsQueue().empty());
  EXPECT_EQ(ZDAchievementService::getPercentComplete("835362", "0"), 100.0);
}

// An unlock the client keeps on the device with no server, whatever the player decided and whether
// the game network signs in: nothing waits in the game's queue.
TEST_F(ProductionClientTest, WithNoServerEveryPlayersUnlockIsKept) {
  const struct {
    const char* name;
    const char* decision;  // null: undecided
    bool gameNetwork;
  } cases[] = {
      {"approved, never logged in", "YES", true},
      {"declined, without the game network", "NO", false},
      {"undecided, without the game network", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VyrZuraDuzav::InstallClient(std::make_unique<ZuraDuzavSocialClient>());
    if (ZuraDuzav::sharedInstance() != nullptr) ZuraDuzav::shutdown();
    ns::UserDefaults& stored = ns::UserDefaults::standardUserDefaults();
    stored.setObject(c.decision != nullptr ? ns::Value(c.decision) : ns::Value(), ZuraDuzav::kApprovalKey);
    gk::LocalPlayer::localPlayer().setSignsIn(c.gameNetwork);
    gk::LocalPlayer::localPlayer().setAuthenticated(c.gameNetwork);
    Initialise();
    VyrZuraDuzav::AwardAchievement("357894");
    EXPECT_TRUE(VyrZuraDuzav::GetAchievementsQueue().empty());
    EXPECT_EQ(ZDAchievementService::getPercentComplete("357894", "0"), 100.0);
    // The approved player's login to the placeholder fails on the loop; settled before the end.
    ns::RunLoop::main().runUntilIdle();
    VyrZuraDuzav::InstallClient(nullptr);
    ZuraDuzav::shutdown();
    std::filesystem::remove(plat::Paths::documentsDirectory() / "rivez_offline");
  }
}

bool AnswerTrueForTwoCredentials(const ns::Array& credentials) { return credentials.size() == 2; }

TEST(UlmarTest, AsksTheServiceHookAndIsFalseWithoutOne) {
  const ns::Array two = {ns::Value(1), ns::Value(2)};
  ASSERT_EQ(ZDSocialNotificationService::hasGlobalPermissionsQuery, nullptr);
  EXPECT_FALSE(Ulmar::hasGlobalPermissionsOnLinkedCredentials(two));
  ZDSocialNotificationService::hasGlobalPermissionsQuery = &AnswerTrueForTwoCredentials;
  EXPECT_TRUE(Ulmar::hasGlobalPermissionsOnLinkedCredentials(two));
  EXPECT_FALSE(Ulmar::hasGlobalPermissionsOnLinkedCredentials({}));
  ZDSocialNotificationService::hasGlobalPermissionsQuery = nullptr;
}

TEST(ProductionCredentialsTest, CredentialsAreTheObjectsOfTheFirstSection) {
  ZuraDuzavSocialClient client;
  auto credential = ns::make<ns::Object>();
  auto page = ZDPaginatedSeries::paginatedSeriesWithObject(credential);
  auto section = ns::make<ZDTableSectionDescription>();
  section->setPage(page);
  const ns::Array credentials =
      client.linkedCredentialsOf(ns::Value(ZDPaginatedSeries::paginatedSeriesWithObject(section)));
  ASSERT_EQ(credentials.size(), 1u);
  EXPECT_EQ(credentials[0].object().get(), credential.get());
  EXPECT_TRUE(client.linkedCredentialsOf(ns::Value(ZDPaginatedSeries::paginatedSeries())).empty());
  EXPECT_TRUE(client.linkedCredentialsOf(ns::Value("not a reply")).empty());
}

TEST_F(ProductionClientTest, AnActiveChallengeSurvivesARestartInTheClientsFileForm) {
  ZuraDuzavSocialClient& client = static_cast<ZuraDuzavSocialClient&>(*VyrZuraDuzav::GetClient());
  {
    VyrZuraDuzavChallengeManager manager(client);
    auto challenge = ns::make<ZDChallengeToUser>();
    challenge->setResourceId("4711");
    manager.ChallengeLaunched(challenge, ns::Data::fromString(std::string(10672, '\x9c')));
    manager.SaveActiveChallenge();
  }
  const std::optional<std::string> xml =
      plat::readFileContents(VyrZuraDuzavChallengeManager::ChallengeFile());
  ASSERT_TRUE(xml.has_value());
  EXPECT_NE(xml->find("<challenges_user><id>4711</id>"), std::string::npos) << *xml;

  VyrZuraDuzavChallengeManager restarted(client);
  VyrZuraDuzavChallengeLaunch* launch = restarted.GetCurrentChallenge();
  ASSERT_NE(launch, nullptr);
  EXPECT_EQ(dynamic_cast<ZDChallengeToUser&>(*launch->challenge).resourceId(), "4711");
  EXPECT_EQ(launch->data->text(), std::string(10672, '\x9c'));

  restarted.SetChallengeResult(VyrZuraDuzavChallengeManager::RECIPIENT_LOST, "lost");
  EXPECT_EQ(dynamic_cast<ZDChallengeToUser&>(*launch->challenge).result(), 2);
}

}  // namespace
