// The bridge's calls against the real client and the loopback stand-in: start-up with the game's
// settings, nothing before start-up, scores and achievements reaching the server, the stored queue
// unlocked at the login, an earlier release's queued unlock of a player with no server, what a
// refusing documents folder (read-only, full, locked) could not keep waiting until it can and then
// reaching the server once, a score the table refused but the server took never sent again, the
// dashboard's four callbacks, sharing from the linked credentials, and the announcements.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/bridge/zdclient/ZuraDuzavSocialClient.h"
#include "game/frontend/common/StoredValues.h"
#include "platform/plat/files/Paths.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/foundation/common/ZDAssert.h"
#include "tests/game/bridge/standin/RealClientEnvironment.h"
#include "tests/game/social_fake/ScopedDocuments.h"
#include "tests/support/FailingFileWrites.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

constexpr const char* kUnlockedPath = "/users/@me/unlocked_achievements.xml";

class BridgeOnClient : public ::testing::Test {
 protected:
  void SetUp() override {
    previousBundleRoot_ = plat::Paths::bundleRoot();
    plat::Paths::setBundleRoot(GAME_BUNDLE_DIR);
    ZDSetAssertionHandler([this](const std::string& description) { assertions_.push_back(description); });
    environment_ = std::make_unique<RealClientEnvironment>(standin::StandinServer::Transport::Http);
    VyrZuraDuzav::InstallClient(std::make_unique<ZuraDuzavSocialClient>());
  }
  void TearDown() override {
    VyrZuraDuzav::InstallClient(nullptr);
    environment_.reset();
    ZDSetAssertionHandler({});
    // The game's cases of this process run on the bundle their context set.
    plat::Paths::setBundleRoot(previousBundleRoot_);
  }

  static void Initialise(bool gameCenter = true) {
    VyrZuraDuzav::Initialise("Short", "Display", RealClientEnvironment::kProductKey,
                             RealClientEnvironment::kProductSecret,
                             VyrZuraDuzav::NOTIFICATION_POSITION_DEFAULT, gameCenter,
                             VyrZuraDuzav::CONFIG_ORIENTATION_PORTRAIT, false);
  }
  // Started as the game starts it, and logged in as player 1001. Without Game Center, whose first
  // sign-in sends the local best scores again.
  void InitialiseAndLogIn(bool gameCenter = true) {
    Initialise(gameCenter);
    ASSERT_TRUE(RealClientEnvironment::pumpUntil([] { return VyrZuraDuzav::IsConnected(); }));
  }
  // A run of the game that logged in and ended; the next run's client starts with its token.
  void LogInOnAnEarlierRun() {
    InitialiseAndLogIn();
    ZuraDuzav::shutdown();
    VyrZuraDuzav::InstallClient(std::make_unique<ZuraDuzavSocialClient>());
  }
  // As the main menu does: the queue and the scores that wait go again.
  static void BuildMenu() {
    VyrZuraDuzav::EnableAchievementsQueue(true);
    VyrZuraDuzav::ProcessAchievementsQueue();
    VyrZuraDuzav::EnableAchievementsQueue(false);
  }
  // How many times the stand-in received the score in a batch.
  int BatchesWithScore(const std::string& score) const {
    int found = 0;
    for (const auto& batch : environment_->server().highScoreBatches()) {
      for (const auto& entry : batch) found += entry.at("score") == score ? 1 : 0;
    }
    return found;
  }
  // The achievements the stand-in received progress on, in order.
  std::vector<std::string> UnlockedIds() const {
    std::vector<std::string> ids;
    for (const auto& request : environment_->requestsTo(kUnlockedPath)) {
      std::string id;
      for (const auto& [name, value] : request.parameters) {
        if (name == "achievement_list[][achievement_definition_id]") id = value;
        // The first login's Game Center catch-up also names every achievement not yet earned, at 0 %.
        if (name == "achievement_list[][percent_complete]" && std::stod(value) > 0) ids.push_back(id);
      }
    }
    return ids;
  }

  ScopedDocuments documents_;
  std::filesystem::path previousBundleRoot_;
  std::unique_ptr<RealClientEnvironment> environment_;
  std::vector<std::string> assertions_;
};

TEST_F(BridgeOnClient, InitialiseStartsTheClientOnceWithTheGamesSettingsAndLogsIn) {
  InitialiseAndLogIn();
  EXPECT_EQ(ZuraDuzav::getDashboardOrientation(), 1);
  EXPECT_EQ(ZuraDuzav::applicationDisplayName(), "Display");
  EXPECT_EQ(ZuraDuzav::applicationShortDisplayName(), "Short");
  EXPECT_EQ(ZuraDuzav::notificationPosition(), 0u);
  EXPECT_TRUE(ZuraDuzav::isUsingGameCenter());
  EXPECT_EQ(ZuraDuzav::productKey(), RealClientEnvironment::kProductKey);
  EXPECT_TRUE(VyrZuraDuzav::IsEnabled());
  EXPECT_EQ(ZuraDuzav::lastLoggedInUserId(), "1001");

  Initialise();
  EXPECT_EQ(environment_->requestsTo("/bootstrap.xml").size(), 1u);
  EXPECT_TRUE(assertions_.empty());
}

TEST_F(BridgeOnClient, BeforeInitialiseNothingReachesTheClient) {
  VyrZuraDuzav::LaunchDashboard();
  VyrZuraDuzav::ApplicationDidBecomeActive();
  VyrZuraDuzav::SetHighScore(10, "340083");
  VyrZuraDuzav::AwardAchievement("357944");
  VyrZuraDuzav::UpdateSharingStatus();
  EXPECT_EQ(ZuraDuzav::sharedInstance(), nullptr);
  EXPECT_FALSE(VyrZuraDuzav::IsConnected());
  EXPECT_TRUE(environment_->server().requests().empty());
}

TEST_F(BridgeOnClient, HighScoresReachTheServerOnlyWithTheFlagAndAnId) {
  InitialiseAndLogIn(false);
  VyrZuraDuzav::SetHighScore(5000000000LL, "340083");
  VyrZuraDuzav::SetHighScore(7, "");
  ASSERT_TRUE(RealClientEnvironment::pumpUntil(
      [this] { return environment_->server().highScoreBatches().size() == 1; }));
  const auto batches = environment_->server().highScoreBatches();
  ASSERT_EQ(batches[0].size(), 1u);
  EXPECT_EQ(batches[0][0].at("score"), "5000000000");
  EXPECT_EQ(batches[0][0].at("leaderboard_id"), "340083");

  VyrZuraDuzav::EnableHighScores(false);
  VyrZuraDuzav::SetHighScore(8, "340083");
  RealClientEnvironment::pumpFor(0.3);
  EXPECT_EQ(environment_->server().highScoreBatches().size(), 1u);
}

TEST_F(BridgeOnClient, AchievementsGoStraightToTheServerAndTheStoredQueueUnlocksAtTheLogin) {
  IPhoneApplication::SetStoredStringForKey("1001_aqueue", "835362\n835363\n");
  VyrZuraDuzav::SetSecuredValue("1001_aqueue", "835362\n835363\n");
  InitialiseAndLogIn();
  // The first login's Game Center catch-up may carry the queue's unlocks once more.
  auto received = [this](const char* id) {
    const auto ids = UnlockedIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  };
  ASSERT_TRUE(RealClientEnvironment::pumpUntil([&] { return received("835362") && received("835363"); }))
      << ::testing::PrintToString(UnlockedIds());
  EXPECT_FALSE(StoredValues::HasStoredValueForKey("1001_aqueue"));
  EXPECT_FALSE(received("357944")) << "not earned yet";

  VyrZuraDuzav::AwardAchievement("357944");
  ASSERT_TRUE(RealClientEnvironment::pumpUntil([&] { return received("357944"); }))
      << ::testing::PrintToString(UnlockedIds());

  VyrZuraDuzav::EnableAchievementsQueue(true);
  VyrZuraDuzav::AwardAchievement("835364");
  ASSERT_EQ(VyrZuraDuzav::GetAchievementsQueue().size(), 1u);
  EXPECT_EQ(VyrZuraDuzav::GetAchievementsQueue()[0].user_id, VyrString("1001"));
}

// The previous release's client kept nothing of a player with no server: the game's queue held the
// unlock, stored as that release stored it. The game's first menu comes before the client starts, so
// the start itself hands it to the client: it shows unlocked at once, and the first login of a later
// run sends it once, at 100 %, Game Center's catch-up included.
TEST_F(BridgeOnClient, AnUnlockAnEarlierReleaseQueuedWithoutAServerShowsAtStartAndReachesTheFirstLoginOnce) {
  IPhoneApplication::SetStoredStringForKey("0_aqueue", "357894\n");
  VyrZuraDuzav::SetSecuredValue("0_aqueue", "357894\n");
  environment_->leaveServerUnconfigured();
  Initialise();
  EXPECT_EQ(RealClientEnvironment::offlineQuery("SELECT user_id || '|' || percent_complete || '|' || server FROM "
                                                "unlocked_achievements WHERE achievement_definition_id = 357894"),
            "0|100.0|");
  EXPECT_TRUE(ZDAchievement::achievement("357894")->isUnlocked());
  EXPECT_TRUE(VyrZuraDuzav::GetAchievementsQueue().empty());
  EXPECT_FALSE(StoredValues::HasStoredValueForKey("0_aqueue"));
  EXPECT_TRUE(environment_->server().requests().empty());

  ZuraDuzav::shutdown();
  VyrZuraDuzav::InstallClient(std::make_unique<ZuraDuzavSocialClient>());
  environment_->stopServer();
  environment_->restartServer();
  InitialiseAndLogIn();
  auto sent = [this] {
    std::vector<std::string> percents;
    for (const auto& request : environment_->requestsTo(kUnlockedPath)) {
      std::string id;
      for (const auto& [name, value] : request.parameters) {
        if (name == "achievement_list[][achievement_definition_id]") id = value;
        if (name == "achievement_list[][percent_complete]" && id == "357894") percents.push_back(value);
      }
    }
    return percents;
  };
  ASSERT_TRUE(RealClientEnvironment::pumpUntil([&] { return !sent().empty(); }));
  RealClientEnvironment::pumpFor(0.5);
  EXPECT_EQ(sent(), std::vector<std::string>{"100.000000"});
  EXPECT_EQ(RealClientEnvironment::offlineQuery("SELECT user_id || '|' || percent_complete FROM unlocked_achievements "
                                                "WHERE achievement_definition_id = 357894"),
            "1001|100.0");
  EXPECT_TRUE(ZDAchievement::achievement("357894")->isUnlocked());
}

// Keeps the offline database locked from another connection while it lives, as another process
// in a transaction would.
class LockedDatabase {
 public:
  explicit LockedDatabase(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &database_) == SQLITE_OK)
      locked_ = sqlite3_exec(database_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~LockedDatabase() {
    sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(database_);
  }
  LockedDatabase(const LockedDatabase&) = delete;
  LockedDatabase& operator=(const LockedDatabase&) = delete;
  bool applied() const { return locked_; }

 private:
  sqlite3* database_ = nullptr;
  bool locked_ = false;
};

// One way the documents folder refuses what the client writes, for as long as the holder lives.
struct Refusal {
  const char* name;
  std::function<std::shared_ptr<void>(const std::filesystem::path& documents, bool& applied)> begin;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

template <typename Fault>
std::shared_ptr<void> Applied(std::shared_ptr<Fault> fault, bool& applied) {
  applied = fault->applied();
  return fault;
}

class RefusedWrites : public BridgeOnClient, public ::testing::WithParamInterface<Refusal> {
 protected:
  static bool NothingWaits() {
    return VyrZuraDuzav::GetWaitingScores().empty() && VyrZuraDuzav::GetAchievementsQueue().empty();
  }
  // Both submissions answered as neither stored nor sent.
  static bool BothWait() {
    const auto& scores = VyrZuraDuzav::GetWaitingScores();
    const auto& unlocks = VyrZuraDuzav::GetAchievementsQueue();
    return scores.size() == 1 && scores[0].sending == 0 && unlocks.size() == 1 && unlocks[0].sending == 0;
  }
};

TEST_P(RefusedWrites, WhatTheFolderRefusedWaitsAndReachesTheServerOnceItCan) {
  environment_->scriptReachability(plat::Reachability::kReachable);
  InitialiseAndLogIn(false);
  // Out of reach: nothing can be sent either.
  environment_->stopServer();
  environment_->setReachability(0);
  ASSERT_FALSE(VyrZuraDuzav::IsConnected());
  {
    bool applied = false;
    const std::shared_ptr<void> fault = GetParam().begin(documents_.folder(), applied);
    ASSERT_TRUE(applied);
    VyrZuraDuzav::SetHighScore(777, "340083");
    VyrZuraDuzav::AwardAchievement("357944");
    ASSERT_TRUE(RealClientEnvironment::pumpUntil(&BothWait));
    BuildMenu();
    ASSERT_TRUE(RealClientEnvironment::pumpUntil(&BothWait)) << "while the folder refuses, they go on waiting";
  }
  EXPECT_EQ(RealClientEnvironment::offlineQuery("SELECT count(*) FROM high_scores WHERE score = 777"), "0");

  // The folder takes writes again: the next menu stores both, for the next login to send.
  BuildMenu();
  ASSERT_TRUE(RealClientEnvironment::pumpUntil(&NothingWaits));
  EXPECT_EQ(RealClientEnvironment::offlineQuery("SELECT score FROM high_scores WHERE server_sync_at IS NULL"), "777");
  EXPECT_EQ(RealClientEnvironment::offlineQuery("SELECT count(*) FROM unlocked_achievements WHERE server_sync_at IS NULL AND "
                         "achievement_definition_id = 357944"),
            "1");

  environment_->restartServer();
  environment_->scriptSessionBootstrap(false);
  environment_->setReachability(plat::Reachability::kReachable);
  ASSERT_TRUE(RealClientEnvironment::pumpUntil([this] {
    const auto ids = UnlockedIds();
    return BatchesWithScore("777") > 0 && std::find(ids.begin(), ids.end(), "357944") != ids.end();
  }));
  RealClientEnvironment::pumpFor(0.5);
  EXPECT_EQ(BatchesWithScore("777"), 1);
  const auto ids = UnlockedIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "357944"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    BridgeOnClient, RefusedWrites,
    ::testing::Values(
        Refusal{"ReadOnlyFolder",
                [](const std::filesystem::path& documents, bool& applied) {
                  return Applied(std::make_shared<test_support::ReadOnlyFolder>(documents), applied);
                }},
        Refusal{"FullDisk",
                [](const std::filesystem::path&, bool& applied) {
                  applied = true;
                  return std::shared_ptr<void>(std::make_shared<test_support::FailingFileWrites>());
                }},
        Refusal{"LockedDatabase",
                [](const std::filesystem::path& documents, bool& applied) {
                  return Applied(std::make_shared<LockedDatabase>(documents / "rivez_offline"), applied);
                }}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(BridgeOnClient, AScoreTheTableRefusedButTheServerTookIsNeverSentAgain) {
  InitialiseAndLogIn(false);
  {
    test_support::FailingFileWrites fullDisk;
    VyrZuraDuzav::SetHighScore(4242, "340083");
    ASSERT_TRUE(RealClientEnvironment::pumpUntil([] { return VyrZuraDuzav::GetWaitingScores().empty(); }));
  }
  // The menu and the next login send what waits, and nothing does.
  BuildMenu();
  VyrZuraDuzav::LoadAchievementsQueue();
  RealClientEnvironment::pumpFor(0.5);
  EXPECT_EQ(BatchesWithScore("4242"), 1);
}

TEST_F(BridgeOnClient, TheDashboardsFourCallbacksTrackItsVisibility) {
  InitialiseAndLogIn();
  // The login checks the sharing permission too; count from after its request has arrived.
  ASSERT_TRUE(RealClientEnvironment::pumpUntil(
      [this] { return !environment_->requestsTo("/users_credentials").empty(); }));
  const size_t sharingChecks = environment_->requestsTo("/users_credentials").size();
  VyrZuraDuzav::LaunchDashboard();
  EXPECT_TRUE(VyrZuraDuzav::GetDashboardVisible());
  ASSERT_TRUE(RealClientEnvironment::pumpUntil([] { return VyrZuraDuzav::GetDashboardFullyVisible(); }));

  VyrZuraDuzav::DismissDashboard();
  EXPECT_FALSE(VyrZuraDuzav::GetDashboardFullyVisible());
  ASSERT_TRUE(RealClientEnvironment::pumpUntil([] { return !VyrZuraDuzav::GetDashboardVisible(); }));
  // Closing the dashboard checks the sharing permission again.
  EXPECT_TRUE(RealClientEnvironment::pumpUntil(
      [&] { return environment_->requestsTo("/users_credentials").size() == sharingChecks + 1; }));
}

TEST_F(BridgeOnClient, SharingFollowsTheLinkedCredentialsTheServerHolds) {
  InitialiseAndLogIn();
  VyrZuraDuzav::setSharingEnabled(false);
  VyrZuraDuzav::UpdateSharingStatus();
  EXPECT_TRUE(RealClientEnvironment::pumpUntil([] { return VyrZuraDuzav::UserHasSharingEnabled(); }));
}

TEST_F(BridgeOnClient, TheGamesAndTheMakersAnnouncementsReachTheGame) {
  // The game asks for them right after start-up, signed with the token of the earlier login.
  LogInOnAnEarlierRun();
  Initialise();
  ASSERT_TRUE(RealClientEnvironment::pumpUntil([] { return !VyrZuraDuzav::GetAppAnnouncements().empty(); }));
  ASSERT_EQ(VyrZuraDuzav::GetAppAnnouncements().size(), 1u);
  EXPECT_EQ(VyrZuraDuzav::GetAppAnnouncements()[0].title, VyrString("Game news"));
  ASSERT_EQ(VyrZuraDuzav::GetDevAnnouncements().size(), 1u);
  EXPECT_EQ(VyrZuraDuzav::GetDevAnnouncements()[0].title, VyrString("Maker news"));
}

}  // namespace
