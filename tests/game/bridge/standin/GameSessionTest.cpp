// A headless game session through the bridge and the real client against the stand-in: the start-up
// of an approved player, the login and presence, a classic game played from touch scripts whose
// score and achievement reach the server, the announcements, the dashboard's open and close, and
// presence across background and foreground; then a session with the server down, whose score and
// unlock wait in the offline tables until the server comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/bridge/VyrZuraDuzav.h"
#include "game/bridge/zdclient/ZuraDuzavSocialClient.h"
#include "game/gameplay/modes/Classic.h"
#include "platform/plat/files/Paths.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/hooks/ZDRootControllerBase.h"
#include "social/core/presence/ZDPresenceService.h"
#include "social/pages/common/ZDSocialNotificationController.h"
#include "tests/game/bridge/standin/RealClientEnvironment.h"
#include "tests/game/gameplay/modes/ModeFixture.h"
#include "tests/game/social_fake/ScopedDocuments.h"

namespace {

class GameSession : public ModeFixture {
 protected:
  void SetUp() override {
    GameTestContext::Configure({plat::AudioDevice::Kind::loopback});
    ASSERT_TRUE(GameTestContext::Get().started());
    GameTestContext::Get().UseSocialClient(std::make_unique<ZuraDuzavSocialClient>());
    environment_ = std::make_unique<RealClientEnvironment>(standin::StandinServer::Transport::Https);
    ForgetStoredProgress();
  }
  void TearDown() override {
    ModeFixture::TearDown();
    environment_.reset();
    GameTestContext::Get().ReleaseClock();
  }

  // The game's start: the bridge starts the real client.
  static void StartGameOnTheClient() {
    ASSERT_TRUE(ScenarioRunner::StartGame());
    VyrZuraDuzav::EnableAchievements(true);
  }

  // Runs game frames while the main loop answers the network, until the condition holds. Each frame
  // draws the game, so a loaded machine gets half a minute.
  bool PlayUntil(const std::function<bool()>& condition) {
    return RealClientEnvironment::pumpUntil(
        condition,
        [this] {
          if (runner) {
            runner->Play("", 1);
          } else {
            GameTestContext::Get().RunFrames(1);
          }
        },
        30.0);
  }

  // A classic game from touch scripts: a goal from the first demonstration kick, points up to 100,
  // then a kick wide that ends it. A page asking to post an unlock takes the touches while it shows,
  // so the player closes it before kicking on.
  void PlayClassicToOneHundred() {
    Start<Classic>();
    ASSERT_TRUE(KickExample(0));
    mode_->AddScore(99);
    ClosePostPrompts();
    ASSERT_TRUE(KickWide());
    ASSERT_TRUE(mode_->HasGameEnded());
  }

  // Each unlock brings up the page asking to post it (a credential with global permission is
  // linked), one after the other; the player closes those showing.
  void ClosePostPrompts() {
    while (ZuraDuzav::getRootController() != nullptr && postPrompts_ <= 2) {
      const ns::Ref<ZDRootControllerBase> shown(ZuraDuzav::getRootController());
      EXPECT_NE(dynamic_cast<ZDSocialNotificationController*>(shown->contentController()), nullptr);
      ++postPrompts_;
      VyrZuraDuzav::DismissDashboard();
      ASSERT_TRUE(PlayUntil([&shown] { return ZuraDuzav::getRootController() != shown.get(); }));
    }
  }

  // A run of the game that logged in and ended; the next run's client starts with its token.
  void LogInOnAnEarlierRun(bool presence) {
    environment_->scriptSessionBootstrap(presence);
    StartGameOnTheClient();
    ASSERT_TRUE(PlayUntil([] { return VyrZuraDuzav::IsConnected(); }));
    ZuraDuzav::shutdown();
    GameTestContext::Get().UseSocialClient(std::make_unique<ZuraDuzavSocialClient>());
  }

  bool HasUnlocked(const std::string& achievementId) const {
    const std::vector<std::string> ids = UnlockedIds();
    return std::find(ids.begin(), ids.end(), achievementId) != ids.end();
  }

  std::vector<std::string> UnlockedIds() const {
    std::vector<std::string> ids;
    for (const auto& request : environment_->requestsTo("/users/@me/unlocked_achievements.xml")) {
      std::string id;
      for (const auto& [name, value] : request.parameters) {
        if (name == "achievement_list[][achievement_definition_id]") id = value;
        // The first login's Game Center catch-up also names every achievement not yet earned, at 0 %.
        if (name == "achievement_list[][percent_complete]" && std::stod(value) > 0) ids.push_back(id);
      }
    }
    return ids;
  }

  // What an earlier case stored (the client's offline tables, the bridge's stored values) would
  // change what this one stores and sends: each starts with documents of its own.
  ScopedDocuments documents_;
  std::unique_ptr<RealClientEnvironment> environment_;
  int postPrompts_ = 0;
};

TEST_F(GameSession, AClassicGameMeetsTheRealClientOverHttpAndPresence) {
  LogInOnAnEarlierRun(false);
  environment_->server().clearRequests();
  environment_->scriptSessionBootstrap(true);
  StartGameOnTheClient();
  ASSERT_TRUE(PlayUntil([] { return VyrZuraDuzav::IsConnected(); }));
  ASSERT_TRUE(PlayUntil([this] { return environment_->stompFrames("SUBSCRIBE") == 1; }));
  EXPECT_EQ(environment_->requestsTo("/bootstrap.xml").size(), 1u);
  EXPECT_EQ(environment_->stompFrames("CONNECT"), 1);

  ASSERT_TRUE(PlayUntil([] { return !VyrZuraDuzav::GetAppAnnouncements().empty(); }));
  EXPECT_EQ(VyrZuraDuzav::GetAppAnnouncements()[0].title, VyrString("Game news"));
  EXPECT_EQ(VyrZuraDuzav::GetDevAnnouncements()[0].title, VyrString("Maker news"));

  PlayClassicToOneHundred();
  ASSERT_TRUE(PlayUntil([this] { return !environment_->server().highScoreBatches().empty(); }));
  const auto batches = environment_->server().highScoreBatches();
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_EQ(batches[0].size(), 1u);
  EXPECT_EQ(batches[0][0].at("score"), "100");
  EXPECT_EQ(batches[0][0].at("leaderboard_id"), Classic::kLeaderboard);
  ASSERT_TRUE(PlayUntil([this] { return HasUnlocked(GameModeBase::kScoreAchievement); }));

  ClosePostPrompts();
  EXPECT_GE(postPrompts_, 1);
  EXPECT_FALSE(VyrZuraDuzav::GetDashboardVisible());

  VyrZuraDuzav::LaunchDashboard();
  EXPECT_TRUE(VyrZuraDuzav::GetDashboardVisible());
  ASSERT_TRUE(PlayUntil([] { return VyrZuraDuzav::GetDashboardFullyVisible(); }));
  VyrZuraDuzav::DismissDashboard();
  EXPECT_FALSE(VyrZuraDuzav::GetDashboardFullyVisible());
  ASSERT_TRUE(PlayUntil([] { return !VyrZuraDuzav::GetDashboardVisible(); }));
  EXPECT_EQ(ZuraDuzav::getRootController(), nullptr);

  VyrZuraDuzav::ApplicationDidEnterBackground();
  ASSERT_TRUE(PlayUntil([] { return !ZDPresenceService::sharedInstance()->hasPresenceThread(); }));
  VyrZuraDuzav::ApplicationWillEnterForeground();
  ASSERT_TRUE(PlayUntil([this] { return environment_->stompFrames("SUBSCRIBE") == 2; }));
  EXPECT_EQ(environment_->stompFrames("CONNECT"), 2);
}

TEST_F(GameSession, TheScoreAndUnlockWaitAndGoInOneBatchEachWhenItReturns) {
  // An earlier run logged the player in and stored the game's leaderboard.
  LogInOnAnEarlierRun(false);

  // This run starts with the server down and out of reach.
  environment_->stopServer();
  environment_->scriptReachability(0);
  StartGameOnTheClient();
  ASSERT_TRUE(PlayUntil([] { return !ZuraDuzav::isBootstrapInFlight(); }));
  EXPECT_FALSE(VyrZuraDuzav::IsConnected());
  PlayClassicToOneHundred();
  runner->Play("", 30);
  EXPECT_EQ(RealClientEnvironment::offlineQuery("SELECT score FROM high_scores WHERE server_sync_at IS NULL"), "100");
  EXPECT_EQ(RealClientEnvironment::offlineQuery("SELECT count(*) FROM unlocked_achievements WHERE server_sync_at IS NULL AND "
                         "achievement_definition_id = " +
                         std::string(GameModeBase::kScoreAchievement)),
            "1");

  // The server comes back, reachability returns, and the login carries the pending results.
  environment_->restartServer();
  environment_->scriptSessionBootstrap(false);
  environment_->setReachability(plat::Reachability::kReachable);
  ASSERT_TRUE(PlayUntil([] { return VyrZuraDuzav::IsConnected(); }));
  ASSERT_TRUE(PlayUntil(
      [this] { return !environment_->server().highScoreBatches().empty() && !UnlockedIds().empty(); }));
  ASSERT_TRUE(PlayUntil([] {
    return RealClientEnvironment::offlineQuery("SELECT count(*) FROM high_scores WHERE server_sync_at IS NULL") == "0" &&
           RealClientEnvironment::offlineQuery("SELECT count(*) FROM unlocked_achievements WHERE server_sync_at IS NULL") == "0";
  }));
  const auto batches = environment_->server().highScoreBatches();
  ASSERT_EQ(batches.size(), 1u);
  ASSERT_EQ(batches[0].size(), 1u);
  EXPECT_EQ(batches[0][0].at("score"), "100");
  EXPECT_EQ(environment_->requestsTo("/users/@me/unlocked_achievements.xml").size(), 1u);
  EXPECT_TRUE(HasUnlocked(GameModeBase::kScoreAchievement));
  EXPECT_EQ(RealClientEnvironment::offlineQuery("SELECT count(*) FROM high_scores WHERE server_sync_at IS NOT NULL"), "1");
  EXPECT_EQ(RealClientEnvironment::offlineQuery("SELECT count(*) FROM unlocked_achievements WHERE server_sync_at IS NOT NULL AND "
                         "achievement_definition_id = " +
                         std::string(GameModeBase::kScoreAchievement)),
            "1");
}

}  // namespace
