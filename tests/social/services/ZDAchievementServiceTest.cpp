// The unlock roads against the stand-in: the direct road from the game's call to a synced row, the
// percentage rules, what the device keeps before a login or approval, the deferred road before and
// after approval, the Game-Center-only road, the list call online and offline, and what an accepted
// submission posts to the social networks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/gk/LocalPlayer.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/services/account/ZDSocialNotificationService.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/achievements/ZDSubmitAchievementToGameCenterOnly.h"
#include "social/services/achievements/ZDUnlockedAchievement.h"
#include "social/services/achievements/ZDUnlockedAchievementNotificationData.h"
#include "social/services/requests/ZDRequestHandlesForModule.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "tests/social/services/ZDAchievementFixture.h"
#include "tests/social/services/ZDRecordingNoticeCentre.h"

namespace {

using achievements_test::AchievementFixture;
using achievements_test::kUnlockedPath;

// Fixture of the unlock tests. The rows progress() returns read user|percent|points|state: P is a
// row whose server_sync_at is NULL and which still has to be sent, S one whose synchronisation has
// been recorded. A local write shows in that row at once, while a reply shows after the run loop
// has been pumped, so whether a check stands before or after a wait is part of what it proves.
class AchievementUnlock : public AchievementFixture {
 protected:
  // Builds on the GameCenterBridge settings and adds the display name. The posted messages quote
  // it, so the expected texts below that end in "Kick" depend on this value.
  ns::Dictionary startUpSettings() const override {
    ns::Dictionary settings = GameCenterBridge::startUpSettings();
    settings.setObject(ns::Value("Kick"), "ShortDisplayName");
    return settings;
  }

  // Writes the stored approval directly in the user defaults, as the counterpart of
  // setUserApprovedRivez(). The value is the text NO, not a boolean.
  static void withdrawApproval() { ns::UserDefaults::standardUserDefaults().setObject(ns::Value("NO"), ZuraDuzav::kApprovalKey); }

  // Builds an entry as a server page would hold it, so that finishAchievementsPage can be tested
  // without a submission. The entry's own id differs from that of its achievement: unlocked("12",
  // 100.0) gives entry u12 around definition 12, worth 10 points.
  static ns::Ref<ZDUnlockedAchievement> unlocked(const std::string& id, double percent) {
    auto entry = ns::make<ZDUnlockedAchievement>();
    entry->setResourceId("u" + id);
    entry->setAchievement(definition(id, 10));
    entry->setPercentComplete(percent);
    return entry;
  }

  // Sets both halves of the choice, because posting depends on the pair: whether an answer was
  // remembered, and what that answer was. With true, the posting road runs without asking the
  // player.
  static void rememberChoice(bool allows) {
    ZuraDuzav::setUserHasRememberedChoiceForNotifications(true);
    ZuraDuzav::setUserAllowsNotifications(allows);
  }
};

TEST_F(AchievementUnlock, AnUnlockIsPendingThenSentThenSyncedWithTheServersPoints) {
  goOnline();
  define({definition("12", 10)});
  ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
  ns::Ref<ZDRequestHandle> handle =
      ZDAchievementService::updateAchievement("12", 100.0, true, recorder_->success(), recorder_->failure());
  ASSERT_TRUE(handle);
  // Checked before the run loop turns, so this is the row the call itself wrote: full percentage,
  // no points and pending. If the app were killed here, the unlock would still be in the tables
  // for a later send.
  EXPECT_EQ(progress("12"), std::vector<std::string>{"42|100.0|0|P"});
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});

  const auto sent = requestsTo(kUnlockedPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].signatureOutcome, "ok");
  EXPECT_EQ(sent[0].parameter("achievement_list[][achievement_definition_id]"), "12");
  EXPECT_EQ(sent[0].parameter("achievement_list[][percent_complete]"), "100.000000");
  // The reply turns the same row from P to S and brings the 10 points. There is still one row, so
  // the answer updated the pending one instead of adding another.
  EXPECT_EQ(progress("12"), std::vector<std::string>{"42|100.0|10|S"});

  // Other notices may be among the recorded calls, so the loop skips those whose data is of
  // another type. Without this flag the test would also pass when no unlock notice came, because
  // the expectations inside the loop would not run.
  bool noticed = false;
  for (const auto& call : ZDRecordingNoticeCentre::sharedInstance()->calls()) {
    auto* data = dynamic_cast<ZDUnlockedAchievementNotificationData*>(call.notice.get());
    if (data == nullptr) continue;
    noticed = true;
    EXPECT_EQ(data->notificationText(), "Achievement Unlocked!");
    EXPECT_EQ(data->notificationCategory(), 6);
    EXPECT_EQ(data->notificationType(), 4);
    EXPECT_EQ(data->unlockedAchievement()->achievementId(), "12");
  }
  EXPECT_TRUE(noticed);
}

TEST_F(AchievementUnlock, TheLocalUserGainsTheDefinitionsPointsOnTheFirstFullUnlockOnly) {
  define({definition("12", 10)});
  const uint32_t before = ZuraDuzav::localUser()->gamerScore();
  // Of the three writes, 50 gives no points, the first 100 gives the definition's 10, and the
  // second 100 gives nothing more. The expected score is therefore before + 10, not before + 20.
  for (double percent : {50.0, 100.0, 100.0}) ZDAchievementService::localUpdateAchievement("12", "42", percent);
  EXPECT_EQ(ZuraDuzav::localUser()->gamerScore(), before + 10);
  // A local write of a synced row makes it pending again with no points.
  ZDAchievementService::synchUnlockedAchievement("12", "42", "10", ns::Date(5000), 100.0);
  // The row was S with 10 points just before this call. The percentage does not rise, yet the
  // local write clears both the synchronisation and the points, so callers have to refuse
  // unchanged progress before they get here, as updateAchievement does.
  ZDAchievementService::localUpdateAchievement("12", "42", 100.0);
  EXPECT_EQ(progress("12"), std::vector<std::string>{"42|100.0|0|P"});
}

TEST_F(AchievementUnlock, PercentagesAreClamped) {
  struct Case {
    double given;
    double clamped;
  };
  // Besides the two bounds, the list covers values outside them, one inside that must pass
  // unchanged, and NaN, which counts as a full unlock. The exact comparison works for NaN because
  // its expected result is the number 100.
  for (const Case& each : {Case{150.0, 100.0}, Case{100.0, 100.0}, Case{-5.0, 0.0}, Case{0.0, 0.0},
                           Case{33.3, 33.3}, Case{std::numeric_limits<double>::quiet_NaN(), 100.0}}) {
    EXPECT_EQ(ZDAchievementService::clampPercentComplete(each.given), each.clamped) << each.given;
  }
  goOnline();
  // The row shows 100.0 and not 150.0, so the percentage is clamped before the local write and not
  // just on its way to the server.
  ZDAchievementService::updateAchievement("12", 150.0, false);
  EXPECT_EQ(progress("12"), std::vector<std::string>{"42|100.0|0|P"});
}

TEST_F(AchievementUnlock, ProgressThatDoesNotRiseIsRefusedAtOnceWithoutARequest) {
  goOnline();
  // Gives achievement 12 a row at 50 to compare with. Achievement 13 has none, and the last pair
  // below shows that a missing row counts as 0, so reporting 0 for it is no rise either.
  ZDAchievementService::localUpdateAchievement("12", "42", 50.0);
  // The same percentage, less, and 0 for an achievement without a row.
  for (const auto& [id, percent] : std::vector<std::pair<std::string, double>>{{"12", 50.0}, {"12", 20.0}, {"13", 0.0}}) {
    recorder_->calls.clear();
    EXPECT_FALSE(ZDAchievementService::updateAchievement(id, percent, true, recorder_->success(), recorder_->failure()));
    // There is no pumping between the call and this check: a refusal calls the failure delegate
    // before updateAchievement returns. Callers must therefore be ready for their delegate to run
    // inside the call.
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"}) << id << " " << percent;
  }
  // A request would leave through the run loop, so it gets time to show up before the test
  // concludes that none was sent.
  pumpFor(0.1);
  EXPECT_TRUE(requestsTo(kUnlockedPath).empty());
}

// The tables keep six decimals, read back in single precision: the figure they hold, however the
// game works it out again (a third of the way, two thirds, 33.3), is no progress, whether the server
// acknowledged it or it still waits: no notice, no pending row, no request. A figure above it at that
// precision is progress.
TEST_F(AchievementUnlock, TheFigureTheTablesHoldIsNoProgressAtTheirPrecision) {
  goOnline();
  define({definition("12", 10)});
  // Take 200/3. The table keeps 66.666667, and in single precision both that and the freshly
  // computed 66.666666... become the same number, about 66.666664, so there is no rise. 66.6667
  // becomes about 66.666702, which is higher and counts as progress. Comparing doubles instead
  // would make equal figures differ and send them again.
  const struct {
    double stored;
    bool acknowledged;
    double again;
    bool rises;
  } cases[] = {
      {100.0 / 3.0, true, 100.0 / 3.0, false},
      {200.0 / 3.0, true, 200.0 / 3.0, false},
      {33.3, true, 33.3, false},
      {200.0 / 3.0, false, 200.0 / 3.0, false},
      {200.0 / 3.0, true, 66.6667, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored
                                    << (c.acknowledged ? " acknowledged, again " : " pending, again ")
                                    << c.again);
    // The cases share one achievement, so the row has to go first. Otherwise a figure left by the
    // case before, such as 66.666667, would decide whether the next one rises.
    sql("DELETE FROM unlocked_achievements");
    if (c.acknowledged) {
      ZDAchievementService::synchUnlockedAchievement("12", "42", "10", ns::Date(2000), c.stored);
    } else {
      ZDAchievementService::localUpdateAchievement("12", "42", c.stored);
    }
    const std::vector<std::string> before = progress("12");
    // The server's request list is not cleared between cases, so the number of new requests is
    // measured against this count.
    const size_t requestsBefore = requestsTo(kUnlockedPath).size();
    ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
    recorder_->calls.clear();
    const bool sent = static_cast<bool>(ZDAchievementService::updateAchievement(
        "12", c.again, true, recorder_->success(), recorder_->failure()));
    // This also holds for the refused cases: their failure is already recorded when the wait
    // begins, so it ends at once.
    ASSERT_TRUE(waitForCaller());
    size_t notices = 0;
    for (const auto& call : ZDRecordingNoticeCentre::sharedInstance()->calls()) {
      notices += call.operation == "showAchievementNotice" ? 1 : 0;
    }
    EXPECT_EQ(sent, c.rises);
    EXPECT_EQ(recorder_->calls, std::vector<std::string>{c.rises ? "success" : "failure"});
    EXPECT_EQ(notices, c.rises ? 1u : 0u);
    EXPECT_EQ(requestsTo(kUnlockedPath).size(), requestsBefore + (c.rises ? 1 : 0));
    if (!c.rises) {
      // A refusal leaves the row exactly as it was, including S and its points. A local write here
      // would have made an acknowledged row pending, as localUpdateAchievement does, and the next
      // login would have sent it again.
      EXPECT_EQ(progress("12"), before);
    }
  }
}

// What a player earns stays on the device whoever plays: before any login (user "0", as with no
// server) and after declining the service, both roads keep the unlock, send nothing and call nobody;
// the first user who logs in sends it as theirs.
TEST_F(AchievementUnlock, WithoutASignedInUserOrApprovalBothRoadsKeepTheUnlockForTheFirstLogin) {
  struct Case {
    const char* name;
    bool approved;
  };
  for (const Case& each : {Case{"approved, never logged in", true}, Case{"declined, no Game Center", false}}) {
    SCOPED_TRACE(each.name);
    sql("DELETE FROM unlocked_achievements");
    server_.clearRequests();
    recorder_->calls.clear();
    // User 0 stands for nobody being signed in. Rows written under it belong to the device until a
    // real user takes them over.
    logIn("0");
    if (each.approved) ZuraDuzav::setUserApprovedRivez(); else withdrawApproval();
    // With Game Center signed out, the deferred road has no reason to hold achievement 13 in
    // memory, which the check on deferredAchievementIds() relies on. Signed in and without
    // approval it would be listed there, as a later test shows.
    gk::LocalPlayer::localPlayer().setAuthenticated(false);
    goOnline();
    // Keeping the unlock for later is neither success nor failure: the handle is empty and no
    // delegate runs. This differs from progress that does not rise, where the handle is empty too
    // but failure is called.
    EXPECT_FALSE(ZDAchievementService::updateAchievement("12", 100.0, true, recorder_->success(), recorder_->failure()));
    ZDAchievementService::queueUpdateAchievement("13", 50.0, true);
    pumpFor(0.1);
    EXPECT_TRUE(recorder_->calls.empty());
    EXPECT_EQ(progress("12"), std::vector<std::string>{"0|100.0|0|P"});
    EXPECT_EQ(progress("13"), std::vector<std::string>{"0|50.0|0|P"});
    EXPECT_TRUE(requestsTo(kUnlockedPath).empty());
    EXPECT_TRUE(ZDAchievementService::sharedInstance()->deferredAchievementIds().empty()) << "no Game Center";

    logIn(scores_test::kUserId);
    ZuraDuzav::setUserApprovedRivez();
    // Sending for user 42 first takes over the pending rows of user 0, then posts them. Both
    // achievements leave in one request although two different roads stored them.
    ASSERT_TRUE(ZDAchievementService::sendPendingAchievements(scores_test::kUserId, true, ZDDelegate(), ZDDelegate()));
    // Answered: the next case starts with nothing in flight.
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil(
        [&] { return sql("SELECT count(*) FROM unlocked_achievements WHERE server_sync_at IS NULL")[0] == "0"; }));
    const auto sent = requestsTo(kUnlockedPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(values(sent[0], "achievement_list[][achievement_definition_id]"), (std::vector<std::string>{"12", "13"}));
    // DISTINCT over the whole table proves that the rows were moved and not copied: a row left
    // under user 0 would add a second value here.
    EXPECT_EQ(sql("SELECT DISTINCT user_id FROM unlocked_achievements"), std::vector<std::string>{"42"});
  }
}

TEST_F(AchievementUnlock, TheDeferredRoadWritesAPendingRowWithItsNoticeAndSendsNothing) {
  goOnline();
  define({definition("12", 10)});
  ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
  ZDAchievementService::queueUpdateAchievement("12", 100.0, true);
  // 80 is below the 100 already stored, so this call changes nothing: the row stays at 100 and the
  // single notice expected below belongs to the first call.
  ZDAchievementService::queueUpdateAchievement("12", 80.0, true);
  EXPECT_EQ(progress("12"), std::vector<std::string>{"42|100.0|0|P"});
  EXPECT_EQ(noticeTexts(), std::vector<std::string>{"Achievement Unlocked!"});
  pumpFor(0.1);
  EXPECT_TRUE(requestsTo(kUnlockedPath).empty());
}

TEST_F(AchievementUnlock, BeforeApprovalDeferredProgressWaitsInMemoryAndIsSentAfterApproval) {
  withdrawApproval();
  startGameCenter();
  ASSERT_TRUE(ZuraDuzav::isLoggedIntoGameCenter());
  ZDAchievementService::queueUpdateAchievement("7", 100.0, false);
  // With Game Center signed in but no approval, the id waits in the service's memory as well as in
  // the row. The memory is what submitDeferredAchievements() empties later; the row is what
  // survives a restart.
  EXPECT_EQ(ZDAchievementService::sharedInstance()->deferredAchievementIds(), std::vector<std::string>{"7"});
  EXPECT_EQ(progress("7"), std::vector<std::string>{"42|100.0|0|P"}) << "the device keeps it too";

  ZuraDuzav::setUserApprovedRivez();
  goOnline();
  // Marks the one-time Game Center catch-up as done, so that the single request expected below is
  // the one for the deferred achievement.
  ZuraDuzav::setSynchWithGameCenterAchievements(true);
  EXPECT_TRUE(ZDAchievement::submitDeferredAchievements());
  // The list is empty as soon as the submission has started, before any reply. From here on the
  // pending row is what remembers the unlock if the request fails.
  EXPECT_TRUE(ZDAchievementService::sharedInstance()->deferredAchievementIds().empty());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return progress("7") == std::vector<std::string>{"42|100.0|10|S"}; }));
  const auto sent = requestsTo(kUnlockedPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].parameter("achievement_list[][achievement_definition_id]"), "7");
  // The class's module lives for the whole process: drop its entry so the registry is as other tests find it.
  ZDRequestHandlesForModule::cancelAllRequestsForModule(ZDAchievement::module());
}

TEST_F(AchievementUnlock, TheGameCenterCatchUpAlsoCarriesThePendingUnlocksItsListLeavesOut) {
  goOnline();
  startGameCenter();
  ASSERT_TRUE(ZuraDuzav::isLoggedIntoGameCenter());
  define({definition("12", 10)});
  // With this flag down, the next send for the user takes the catch-up road, which goes through
  // the list of definitions and not just through the pending rows.
  ZuraDuzav::setSynchWithGameCenterAchievements(false);
  // Earned offline for an achievement this version's list does not hold.
  ZDAchievementService::localUpdateAchievement("14", "42", 100.0);
  ASSERT_TRUE(ZDAchievementService::sendPendingAchievements("42", true, ZDDelegate(), ZDDelegate()));
  EXPECT_TRUE(ZuraDuzav::isSynchedWithGameCenterAchievements());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !requestsTo(kUnlockedPath).empty(); }));
  const auto sent = requestsTo(kUnlockedPath);
  ASSERT_EQ(sent.size(), 1u);
  // 12 comes from the list although the player has made no progress on it, and 14 comes from its
  // pending row because the list does not hold it. Both share one request, so 14 does not have to
  // wait for another login.
  EXPECT_EQ(values(sent[0], "achievement_list[][achievement_definition_id]"), (std::vector<std::string>{"12", "14"}));
}

TEST_F(AchievementUnlock, TheGameCenterOnlyRoadKeepsTheUnlockOnTheDeviceAndFailsOnceForUnmappedAchievements) {
  withdrawApproval();
  startGameCenter();
  // No server request is made, so there is no handle to return, but the success delegate still
  // runs once Game Center has answered. An empty handle alone does not tell a caller that nothing
  // happened.
  EXPECT_FALSE(ZDAchievementService::updateAchievement("7", 100.0, true, recorder_->success(), recorder_->failure()));
  ASSERT_TRUE(waitForCaller());
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  EXPECT_EQ(gk::GameCenterRecords::shared().achievements().at("gc.first"), 100.0);
  // Game Center's success does not acknowledge the row here. It stays pending, so the server can
  // still receive the unlock after approval.
  EXPECT_EQ(progress("7"), std::vector<std::string>{"42|100.0|0|P"});

  recorder_->calls.clear();
  // 99 and 98 have no Game Center counterpart, while 8 is mapped to gc.second. The two unmapped
  // ones give one failure between them, there is no success call for 8, and 8 is reported all the
  // same.
  ZDSubmitAchievementToGameCenterOnly::submission()->submitToGameCenterOnlyWithIds(
      {"99", "8", "98"}, {100.0, 50.0, 100.0}, recorder_->success(), recorder_->failure());
  // A fixed pump is used instead of waiting for the first call, because a second delegate call
  // would arrive later and has to be caught.
  pumpFor(0.1);
  EXPECT_EQ(recorder_->calls, std::vector<std::string>{"failure"});
  EXPECT_EQ(gk::GameCenterRecords::shared().achievements().at("gc.second"), 50.0);
}

TEST_F(AchievementUnlock, TheListAsksForPagesOf25AndNamesOnlyAnotherGame) {
  goOnline();
  size_t answered = 0;
  // "@me" and the empty text both mean the running game, so by_app is left out for them. 77 is
  // another game and has to be named.
  for (const char* application : {"@me", "", "77"}) {
    ZDAchievementService::getAchievementsForApplication(application, std::nullopt, 2, recorder_->success(),
                                                        recorder_->failure());
    // The recorder keeps its calls from one round to the next, so each round waits for one more
    // than before: 1, 2, then 3. Waiting for a single call would return at once from the second
    // round on.
    ASSERT_TRUE(waitForCaller(++answered));
  }
  const auto sent = requestsTo("client_applications/@me/achievement_definitions.xml");
  ASSERT_EQ(sent.size(), 3u);
  for (const auto& request : sent) {
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.parameter("per_page"), "25");
    EXPECT_EQ(request.parameter("page"), "2");
    EXPECT_EQ(request.parameter("get_unlocked_info"), "1");
  }
  EXPECT_FALSE(sent[0].parameter("by_app"));
  EXPECT_FALSE(sent[1].parameter("by_app"));
  EXPECT_EQ(sent[2].parameter("by_app"), "77");
  ASSERT_TRUE(recorder_->lastSeries);
  ASSERT_EQ(recorder_->lastSeries->count(), 2u);
  auto first = recorder_->lastSeries->objectAtIndex(0);
  auto* achievement = dynamic_cast<ZDAchievement*>(first.get());
  ASSERT_NE(achievement, nullptr);
  EXPECT_EQ(achievement->title(), "First Goal");
  EXPECT_EQ(achievement->percentComplete(), 25.0);
}

TEST_F(AchievementUnlock, OfflineTheListComesFromTheTablesInTheVersionWindowProgressedFirst) {
  // The third argument is the position and the fourth a version bound that puts 3 outside the
  // window. By position alone the order would be 2, 1, 4, but 4 has progress and moves to the
  // front, which gives 4, 2, 1.
  define({definition("1", 10, 2), definition("2", 10, 1), definition("3", 10, 0, "0001.00.00"),
          definition("4", 10, 3)});
  ZDAchievementService::localUpdateAchievement("4", "42", 40.0);
  ZDAchievementService::getAchievementsForApplication("@me", std::nullopt, 1, recorder_->success(),
                                                      recorder_->failure());
  // Nothing is pumped before this check: offline, the list is read from the tables and the success
  // delegate runs inside the call.
  ASSERT_EQ(recorder_->calls, std::vector<std::string>{"success"});
  std::vector<std::string> ids;
  for (const auto& object : *recorder_->lastSeries) ids.push_back(dynamic_cast<ZDAchievement&>(*object).achievementId());
  EXPECT_EQ(ids, (std::vector<std::string>{"4", "2", "1"}));
  EXPECT_EQ(ZDAchievement::achievement("4")->percentComplete(), static_cast<double>(40.0f));
  EXPECT_EQ(ZDAchievement::achievement("3")->title(), "");  // outside the window: only the id
  EXPECT_TRUE(requestsTo("achievement_definitions.xml").empty());
}

// --- What an accepted submission posts ---

TEST_F(AchievementUnlock, AFullUnlockIsPostedThroughALinkedCredentialWithARememberedYes) {
  goOnline();
  define({definition("12", 10)});
  ZDAchievementService::setAutomaticallyPromptToPostUnlocks(true);
  rememberChoice(true);
  // The false turns off the on-screen notice and has no influence on the posting, which follows
  // from the accepted reply and the remembered choice.
  ZDAchievementService::updateAchievement("12", 100.0, false, recorder_->success(), recorder_->failure());
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !requestsTo("notifications.xml").empty(); }));
  const auto posted = requestsTo("notifications.xml");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].method, "POST");
  EXPECT_EQ(posted[0].parameter("msg"), "I unlocked \"Achievement 12\" in \"Kick\"!");
  EXPECT_EQ(posted[0].parameter("image_type"), "achievement_definitions");
  EXPECT_EQ(posted[0].parameter("image_id"), "1");
  EXPECT_FALSE(posted[0].parameter("image_name"));
  const auto credentials = requestsTo("users_credentials");
  // The credentials are asked for once, limited to linked ones, since a post has to go through an
  // account the player has connected.
  ASSERT_EQ(credentials.size(), 1u);
  EXPECT_EQ(credentials[0].parameter("only_include_linked_credentials"), "1");
}

// A shared unlock names the achievement by its title: the server's, else the one the game's own
// definition gives it; never by its number, and an achievement known by neither is "an achievement".
TEST_F(AchievementUnlock, ASharedUnlockNamesTheAchievementByItsTitleNeverItsNumber) {
  goOnline();
  ZDAchievementService::setAutomaticallyPromptToPostUnlocks(true);
  rememberChoice(true);
  // definition() gives a title of its own, so it is replaced here by one that can be told apart
  // from the server's. 32 is left undefined, which makes it the case without any title.
  auto locallyTitled = definition("31", 10);
  locallyTitled->setTitle("Top Bin");
  define({locallyTitled});
  const struct {
    const char* id;
    const char* serverTitle;
    const char* message;
  } cases[] = {
      {"31", "Volley", "I unlocked \"Volley\" in \"Kick\"!"},
      {"31", "", "I unlocked \"Top Bin\" in \"Kick\"!"},
      {"32", "", "I unlocked an achievement in \"Kick\"!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    server_.clearRequests();
    ns::Ref<ZDUnlockedAchievement> entry = unlocked(c.id, 100.0);
    // Overwrites the title even with an empty text, which is how an entry without a server title
    // is made. Otherwise the title from definition() would hide the fallback to the stored one.
    entry->achievement()->setTitle(c.serverTitle);
    ZDAchievementService::finishAchievementsPage(ZDPaginatedSeries::paginatedSeriesWithObject(entry).get(),
                                                 false, false);
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !requestsTo("notifications.xml").empty(); }));
    EXPECT_EQ(requestsTo("notifications.xml").front().parameter("msg"), c.message);
  }
}

TEST_F(AchievementUnlock, ARememberedNoOrNoRememberedChoicePostsNothing) {
  goOnline();
  ZDAchievementService::setAutomaticallyPromptToPostUnlocks(true);
  for (bool remembered : {true, false}) {
    ZuraDuzav::setUserHasRememberedChoiceForNotifications(remembered);
    ZuraDuzav::setUserAllowsNotifications(false);
    server_.clearRequests();
    ZDAchievementService::finishAchievementsPage(
        ZDPaginatedSeries::paginatedSeriesWithObject(unlocked("12", 100.0)).get(), false, false);
    // The credentials request shows that the posting road was entered. Waiting for it first gives
    // the following absence of a post a meaning: the remembered choice stopped it, not a road that
    // never began.
    ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !requestsTo("users_credentials").empty(); }));
    pumpFor(0.2);
    EXPECT_TRUE(requestsTo("notifications.xml").empty()) << remembered;
  }
}

TEST_F(AchievementUnlock, SeveralUnlocksShowTheSubmissionNoticeAndPostTheirCountButNotDuringSync) {
  goOnline();
  ZDAchievementService::setAutomaticallyPromptToPostUnlocks(true);
  rememberChoice(true);
  const ZDPaginatedSeries::Objects entries = {unlocked("1", 100.0), unlocked("2", 40.0), unlocked("3", 100.0)};
  ZDRecordingNoticeCentre::sharedInstance()->clearCalls();
  // The second argument marks the page as part of a synchronisation, which suppresses both the
  // submission notice and the posting. The same entries are passed again below with false, so that
  // flag alone makes the difference.
  ZDAchievementService::finishAchievementsPage(ZDPaginatedSeries::paginatedSeriesFromArray(entries).get(), true, true);
  pumpFor(0.2);
  EXPECT_TRUE(noticeTexts().empty());
  EXPECT_TRUE(requestsTo("users_credentials").empty());

  ZDAchievementService::finishAchievementsPage(ZDPaginatedSeries::paginatedSeriesFromArray(entries).get(), false, true);
  EXPECT_EQ(noticeTexts(), std::vector<std::string>{"Submitted Achievements To Server"});
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !requestsTo("notifications.xml").empty(); }));
  const auto posted = requestsTo("notifications.xml");
  // The count covers the entries at 100, here 1 and 3, and leaves out 2 at 40. With several
  // entries the picture is the game's icon, not that of one achievement.
  EXPECT_EQ(posted[0].parameter("msg"), "I unlocked 2 achievements in \"Kick\"!");
  EXPECT_EQ(posted[0].parameter("image_id"), "game_icon");

  // Of two entries, one unlocked: one achievement, not "1 achievements".
  server_.clearRequests();
  // The size of the page picks the wording, not the number of unlocks: this page has one full
  // unlock, yet the message counts it instead of naming its title as it does for a page of one
  // entry.
  const ZDPaginatedSeries::Objects oneOfTwo = {unlocked("1", 100.0), unlocked("2", 40.0)};
  ZDAchievementService::finishAchievementsPage(ZDPaginatedSeries::paginatedSeriesFromArray(oneOfTwo).get(),
                                               false, true);
  ASSERT_TRUE(test_support::pumpMainRunLoopUntil([&] { return !requestsTo("notifications.xml").empty(); }));
  EXPECT_EQ(requestsTo("notifications.xml").front().parameter("msg"),
            "I unlocked 1 achievement in \"Kick\"!");
}

}  // namespace
