// The matchmaking and record screens: presenting searches or waits, finishing tells the delegate
// once, cancelling stops the search; the record screens show the local records and a "Done".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gk/AchievementViewController.h"
#include "platform/gk/GameCenterRecords.h"
#include "platform/gk/LeaderboardViewController.h"
#include "platform/gk/Matchmaker.h"
#include "platform/gk/MatchmakerViewController.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/NavigationItem.h"
#include "tests/platform/gk/ScriptedMatchmaker.h"

namespace {

using gk_test::ScriptedMatchmaker;

// Presents the matchmaking and record screens from a plain view controller, with a scripted shared
// matchmaker behind them. Two journals hold the evidence: the matchmaker's lists the searches and
// cancels that reach it, the recorder's lists what the screens told their delegate. A test shows a
// screen, answers, cancels or finishes it, then compares the journals. The shared matchmaker, the
// finish delay and the local records outlive a single test, so the fixture puts back the first two
// and the records test resets the third itself.
class ScreenRecorder : public gk::MatchmakerViewControllerDelegate,
                       public gk::LeaderboardViewControllerDelegate,
                       public gk::AchievementViewControllerDelegate {
 public:
  void matchmakerViewControllerDidFindMatch(gk::MatchmakerViewController&, ns::Ref<gk::Match>) override {
    journal.push_back("found");
  }
  void matchmakerViewControllerDidFailWithError(gk::MatchmakerViewController&,
                                                const ns::Error& error) override {
    journal.push_back("failed " + error.localizedDescription);
  }
  void matchmakerViewControllerWasCancelled(gk::MatchmakerViewController&) override {
    journal.push_back("cancelled");
  }
  void leaderboardViewControllerDidFinish(gk::LeaderboardViewController&) override {
    journal.push_back("leaderboards");
  }
  void achievementViewControllerDidFinish(gk::AchievementViewController&) override {
    journal.push_back("achievements");
  }
  std::vector<std::string> journal;
};

class ScreensTest : public testing::Test {
 protected:
  ScreensTest() {
    auto owned = std::make_unique<ScriptedMatchmaker>();
    // Keep the raw pointer before the move: ownership goes to the shared matchmaker, so this
    // pointer is good only until the destructor replaces it.
    matchmaker = owned.get();
    gk::Matchmaker::setSharedMatchmaker(std::move(owned));
  }
  ~ScreensTest() override {
    gk::Matchmaker::setSharedMatchmaker(nullptr);
    // Without a delay a record screen stays up until told to finish, so a delay set by one test
    // must not reach the next.
    gk::RecordScreen::setFinishDelay(std::nullopt);
  }
  ScriptedMatchmaker* matchmaker;
  ns::Ref<ui::ViewController> game = ns::make<ui::ViewController>();
  ScreenRecorder recorder;
};

TEST_F(ScreensTest, MatchmakerScreenSearchesWhenShownAndReportsOnce) {
  auto screen = ns::make<gk::MatchmakerViewController>(gk::MatchRequest{2, 2});
  screen->setMatchmakerDelegate(&recorder);
  // Creating the screen and setting its delegate starts nothing; the search begins when the screen
  // is presented.
  EXPECT_TRUE(matchmaker->journal.empty());
  ASSERT_TRUE(game->presentModalViewController(screen, true));
  ASSERT_EQ(matchmaker->journal, std::vector<std::string>{"find 2-2"});
  // Answers the waiting search through the completion the fake kept. A null match with an error
  // takes the failure path, and the error's text ends up in the journal as "failed gone".
  matchmaker->pending(nullptr, ns::Error{gk::kErrorDomain, 3, "gone"});
  screen->cancel();  // the search is over: nothing more to report
  EXPECT_EQ(recorder.journal, std::vector<std::string>{"failed gone"});
}

TEST_F(ScreensTest, CancellingOrLeavingTheMatchmakerScreenStopsItsSearch) {
  auto invited = ns::make<gk::MatchmakerViewController>(gk::Invite{"G:friend"});
  invited->setMatchmakerDelegate(&recorder);
  ASSERT_TRUE(game->presentModalViewController(invited, false));
  invited->cancel();
  EXPECT_EQ(matchmaker->journal, (std::vector<std::string>{"invite G:friend", "cancel"}));
  EXPECT_EQ(recorder.journal, std::vector<std::string>{"cancelled"});
  game->dismissModalViewControllerAnimated(false);

  auto searching = ns::make<gk::MatchmakerViewController>(gk::MatchRequest{});
  searching->setMatchmakerDelegate(&recorder);
  ASSERT_TRUE(game->presentModalViewController(searching, false));
  // Dismissing without cancel() still stops the search: presenting added a "find" entry, so
  // "cancel" at the back can only come from this dismissal. The delegate hears nothing, and its
  // journal keeps the one entry from the invited screen.
  game->dismissModalViewControllerAnimated(false);
  EXPECT_EQ(matchmaker->journal.back(), "cancel");
  EXPECT_EQ(recorder.journal.size(), 1u);
}

TEST_F(ScreensTest, RecordScreensFinishAtOnceOrWhenTold) {
  // A delay of zero still waits for the run loop, so the delegate is not called from inside the
  // presentation.
  gk::RecordScreen::setFinishDelay(0.0);
  auto leaderboards = ns::make<gk::LeaderboardViewController>();
  leaderboards->setLeaderboardDelegate(&recorder);
  ASSERT_TRUE(game->presentModalViewController(leaderboards, false));
  EXPECT_TRUE(recorder.journal.empty());  // on a later pass
  ns::RunLoop::main().runUntilIdle();
  EXPECT_EQ(recorder.journal, std::vector<std::string>{"leaderboards"});
  // A second report here would show up as an extra "leaderboards" in the comparison that ends the
  // test.
  leaderboards->finish();  // already finished
  game->dismissModalViewControllerAnimated(false);

  gk::RecordScreen::setFinishDelay(std::nullopt);
  auto achievements = ns::make<gk::AchievementViewController>();
  achievements->setAchievementDelegate(&recorder);
  achievements->finish();  // not showing yet
  ASSERT_TRUE(game->presentModalViewController(achievements, false));
  ns::RunLoop::main().runUntilIdle();
  // Still only the entry from the leaderboards: with no delay an idle run loop finishes nothing,
  // and the finish() made before presenting was not saved up for later.
  EXPECT_EQ(recorder.journal.size(), 1u);
  achievements->finish();
  EXPECT_EQ(recorder.journal, (std::vector<std::string>{"leaderboards", "achievements"}));
}

TEST_F(ScreensTest, RecordScreensShowTheLocalRecordsAndFinishOnDone) {
  gk::GameCenterRecords& records = gk::GameCenterRecords::shared();
  records.reset();
  auto leaderboards = ns::make<gk::LeaderboardViewController>();
  auto achievements = ns::make<gk::AchievementViewController>();
  EXPECT_EQ(leaderboards->recordsText(), "No scores have been reported on this device.");
  EXPECT_EQ(achievements->recordsText(), "No achievements have been reported on this device.");
  // The first element names std::pair so that the bare braces after it take the same type. For
  // "classic" 200 comes after 340, which tells the highest score from the latest.
  for (const auto& [category, value] :
       {std::pair{"classic", 120LL}, {"classic", 340LL}, {"skill", 7LL}, {"classic", 200LL}}) {
    gk::Score score(category);
    score.setValue(value);
    records.recordReportedScore(score);
  }
  // Another player's 900 beats the local 7 in "skill", so the text below would change if the
  // records were not kept apart by player.
  gk::Score someoneElse("skill");
  someoneElse.setPlayerID("G:someone-else");
  someoneElse.setValue(900);
  records.recordReportedScore(someoneElse);
  records.recordAchievement("first_goal", 100);
  records.recordAchievement("ten_in_a_row", 40.5);
  EXPECT_EQ(leaderboards->recordsText(), "classic: 340\nskill: 7") << "the local player's highest in each";
  // Percentages are shown without their fraction: 40.5 reads as 40%.
  EXPECT_EQ(achievements->recordsText(), "first_goal: 100% complete\nten_in_a_row: 40% complete");

  // Shown, the bar's "Done" finishes the screen.
  leaderboards->setLeaderboardDelegate(&recorder);
  ASSERT_TRUE(game->presentModalViewController(leaderboards, false));
  ui::BarButtonItem* done = leaderboards->navigationItem().rightBarButtonItem();
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->caption(), "Done");
  // The button's action finishes the screen directly; the journal is checked with no run loop pass
  // between.
  EXPECT_TRUE(done->sendAction());
  EXPECT_EQ(recorder.journal, std::vector<std::string>{"leaderboards"});
  records.reset();
}

}  // namespace
