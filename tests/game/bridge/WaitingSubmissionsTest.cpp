// What the client does not keep waits in the bridge: a score or unlock answered as neither stored nor
// sent stays in memory and in the stored values (signed), is logged once, and goes again at the next
// menu and login; one whose answer is still to come is stored meanwhile; the signed-out user's go
// with whoever signs in.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "framework/IPhoneApp/shell/IPhoneApplication.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "platform/ns/data/UserDefaults.h"
#include "tests/game/social_fake/BridgeWithFake.h"
#include "tests/support/VyrLogCapture.h"

namespace {

class WaitingSubmissions : public BridgeWithFake {
 protected:
  // The stored text under the key as the file on disk holds it, and whether its check string matches.
  static std::optional<std::string> OnDisk(const std::string& key) {
    ns::UserDefaults on_disk(ns::UserDefaults::standardUserDefaults().file());
    return on_disk.stringForKey(key);
  }
  static bool Signed(const std::string& key) {
    const std::optional<std::string> text = OnDisk(key);
    return text && VyrZuraDuzav::ValidateSecuredValue(VyrString(key), VyrString(*text)) ==
                       VyrZuraDuzav::kSecuredMatch;
  }
  // As the main menu does.
  static void BuildMenu() {
    VyrZuraDuzav::EnableAchievementsQueue(true);
    VyrZuraDuzav::ProcessAchievementsQueue();
    VyrZuraDuzav::EnableAchievementsQueue(false);
  }
  static int LinesWith(const std::string& text) {
    const auto& lines = test_support::VyrLogCapture::lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
};

TEST_F(WaitingSubmissions, WhatIsNotKeptWaitsStoredAndGoesAgainAtTheMenuAndTheNextLogin) {
  test_support::VyrLogCapture log;
  fake().userId = "7";
  fake().keepsSubmissions = false;
  InitialiseBridge();
  VyrZuraDuzav::SetHighScore(120, "42");
  VyrZuraDuzav::AwardAchievement("x");
  ASSERT_EQ(VyrZuraDuzav::GetWaitingScores().size(), 1u);
  ASSERT_EQ(VyrZuraDuzav::GetAchievementsQueue().size(), 1u);
  EXPECT_EQ(OnDisk("7_squeue"), std::optional<std::string>("42 120\n"));
  EXPECT_EQ(OnDisk("7_aqueue"), std::optional<std::string>("x\n"));
  EXPECT_TRUE(Signed("7_squeue"));
  EXPECT_TRUE(Signed("7_aqueue"));

  BuildMenu();
  BuildMenu();
  EXPECT_EQ(fake().countCalls("setHighScore 120 42"), 3);
  EXPECT_EQ(fake().countCalls("updateAchievement x 100"), 3);
  EXPECT_EQ(VyrZuraDuzav::GetWaitingScores().size(), 1u) << "still not kept, still waiting";
  EXPECT_EQ(LinesWith("Score 120 on leaderboard 42 of user 7 was neither stored nor sent"), 1);
  EXPECT_EQ(LinesWith("Achievement x of user 7 was neither stored nor sent"), 1);
  // Earned again while it waits: it goes again at once, and is held once; earned again in a game
  // that queues its unlocks, it is still held once.
  VyrZuraDuzav::AwardAchievement("x");
  EXPECT_EQ(fake().countCalls("updateAchievement x 100"), 4);
  VyrZuraDuzav::EnableAchievementsQueue(true);
  VyrZuraDuzav::AwardAchievement("x");
  VyrZuraDuzav::EnableAchievementsQueue(false);
  EXPECT_EQ(fake().countCalls("updateAchievement x 100"), 4);
  EXPECT_EQ(VyrZuraDuzav::GetAchievementsQueue().size(), 1u);
  EXPECT_EQ(OnDisk("7_aqueue"), std::optional<std::string>("x\n"));

  // The next run: the client keeps them at the login, and nothing waits any more.
  Restart();
  fake().userId = "7";
  InitialiseBridge();
  fake().fireUserLoggedIn();
  EXPECT_EQ(fake().countCalls("setHighScore 120 42"), 1);
  EXPECT_EQ(fake().countCalls("updateAchievement x 100"), 1);
  EXPECT_TRUE(VyrZuraDuzav::GetWaitingScores().empty());
  EXPECT_TRUE(VyrZuraDuzav::GetAchievementsQueue().empty());
  for (const char* key : {"7_squeue", "7_squeue_key", "7_aqueue", "7_aqueue_key"}) {
    EXPECT_FALSE(OnDisk(key).has_value()) << key;
  }
  BuildMenu();
  EXPECT_EQ(fake().countCalls("setHighScore"), 1) << "a kept score never goes again";
}

TEST_F(WaitingSubmissions, AnAnswerStillToComeIsStoredMeanwhile) {
  fake().userId = "7";
  fake().answersLater = true;
  InitialiseBridge();
  VyrZuraDuzav::SetHighScore(55, "42");
  VyrZuraDuzav::AwardAchievement("y");
  // A kill now loses neither.
  EXPECT_EQ(OnDisk("7_squeue"), std::optional<std::string>("42 55\n"));
  EXPECT_EQ(OnDisk("7_aqueue"), std::optional<std::string>("y\n"));
  BuildMenu();
  EXPECT_EQ(fake().countCalls("setHighScore"), 1) << "not sent again while on its way";
  VyrZuraDuzav::AwardAchievement("y");
  EXPECT_EQ(fake().countCalls("updateAchievement y 100"), 1) << "earned again on its way: not sent again";

  fake().answerSubmissions();
  EXPECT_TRUE(VyrZuraDuzav::GetWaitingScores().empty());
  EXPECT_TRUE(VyrZuraDuzav::GetAchievementsQueue().empty());
  EXPECT_FALSE(OnDisk("7_squeue").has_value());
  EXPECT_FALSE(OnDisk("7_aqueue").has_value());
}

TEST_F(WaitingSubmissions, TheAchievementsQueueIsOnDiskEachTimeItChanges) {
  fake().userId = "7";
  InitialiseBridge();
  VyrZuraDuzav::EnableAchievementsQueue(true);
  VyrZuraDuzav::AwardAchievement("q");
  EXPECT_EQ(OnDisk("7_aqueue"), std::optional<std::string>("q\n")) << "a kill now keeps it";
  VyrZuraDuzav::AwardAchievement("r");
  EXPECT_EQ(OnDisk("7_aqueue"), std::optional<std::string>("q\nr\n"));
  EXPECT_TRUE(Signed("7_aqueue"));
  VyrZuraDuzav::ProcessAchievementsQueue();
  EXPECT_FALSE(OnDisk("7_aqueue").has_value()) << "both sent and kept";
}

TEST_F(WaitingSubmissions, WhatWaitsForTheSignedOutUserGoesWithWhoeverSignsIn) {
  fake().keepsSubmissions = false;
  InitialiseBridge();
  VyrZuraDuzav::AwardAchievement("z");
  VyrZuraDuzav::SetHighScore(9, "42");
  EXPECT_EQ(OnDisk("0_aqueue"), std::optional<std::string>("z\n"));

  Restart();
  fake().userId = "7";
  InitialiseBridge();
  fake().fireUserLoggedIn();
  EXPECT_EQ(fake().countCalls("updateAchievement z 100"), 1);
  EXPECT_EQ(fake().countCalls("setHighScore 9 42"), 1);
  EXPECT_FALSE(OnDisk("0_aqueue").has_value());
  EXPECT_FALSE(OnDisk("0_squeue").has_value());
}

TEST_F(WaitingSubmissions, AStoredScoreListThatFailsItsCheckIsDropped) {
  IPhoneApplication::SetStoredStringForKey("7_squeue", "42 1000000\n");
  VyrZuraDuzav::SetSecuredValue("7_squeue", "42 10\n");
  fake().userId = "7";
  InitialiseBridge();
  fake().fireUserLoggedIn();
  EXPECT_EQ(fake().countCalls("setHighScore"), 0);
  EXPECT_FALSE(OnDisk("7_squeue").has_value());
  EXPECT_FALSE(OnDisk("7_squeue_key").has_value());
}

}  // namespace
