// The Game Center records kept in the stored values: what one run reports comes back in the next
// (the best score of each category, the highest percentage of each achievement), each report is on
// disk as soon as it is made, records kept in memory only write nothing, and a stored entry of the
// wrong shape reads as absent and is replaced by the next report.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gk/AnswerQueue.h"
#include "platform/gk/GameCenterRecords.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/gk/StoredRecords.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/RunLoop.h"
#include "tests/support/TestDocuments.h"
#include "tests/support/TestFolder.h"

namespace {

class StoredRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_support::testFolder("gk_stored");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    documents_.emplace(folder_);
    ns::UserDefaults::resetStandardUserDefaults();
    gk::LocalPlayer::localPlayer().reset();
  }

  void TearDown() override {
    ns::RunLoop::main().runUntilIdle();
    gk::GameCenterRecords::shared().reset();
    gk::AnswerQueue::shared().reset();
    gk::LocalPlayer::localPlayer().reset();
    ns::UserDefaults::resetStandardUserDefaults();
    documents_.reset();
  }

  // A new run of the application: nothing in memory, the stored values read again from the file.
  static void nextRun() {
    gk::GameCenterRecords::shared().reset();
    ns::UserDefaults::resetStandardUserDefaults();
    gk::GameCenterRecords::shared().keepInStoredValues();
  }

  static void report(const std::string& category, long long value, const std::string& player = "G:1") {
    gk::Score score(category);
    score.setValue(value);
    score.setPlayerID(player);
    score.reportScoreWithCompletionHandler({});
  }

  static std::vector<std::string> reported() {
    std::vector<std::string> lines;
    for (const gk::Score& score : gk::GameCenterRecords::shared().reportedScores())
      lines.push_back(score.playerID() + " " + score.category() + " " + score.formattedValue());
    return lines;
  }

  std::filesystem::path folder_;
  std::optional<test_support::TestDocuments> documents_;
};

TEST_F(StoredRecordsTest, TheBestOfEachCategoryAndEachAchievementComeBackInTheNextRun) {
  gk::GameCenterRecords& records = gk::GameCenterRecords::shared();
  records.keepInStoredValues();
  for (long long value : {30, 50, 40}) report("Classic", value);
  report("Skill shot", 7);
  report("Classic", 90, "G:2");
  for (double percent : {50.0, 100.0, 80.0}) records.recordAchievement("First time", percent);

  // Each report is on disk at once: a store that reads the file sees it.
  ns::UserDefaults file(folder_ / "UserDefaults.json");
  EXPECT_TRUE(file.dictionaryForKey(gk::StoredRecords::kKey).has_value());

  nextRun();
  EXPECT_EQ(reported(), (std::vector<std::string>{"G:1 Classic 50", "G:1 Skill shot 7"}));
  EXPECT_EQ(records.achievements(), (std::map<std::string, double>{{"First time", 100.0}}));
  ASSERT_EQ(gk::StoredRecords::bestScores("G:2").size(), 1u);
  EXPECT_EQ(gk::StoredRecords::bestScores("G:2")[0].value(), 90);

  // A later, better score replaces the kept one; the run's reports add to those taken in.
  report("Classic", 60);
  nextRun();
  EXPECT_EQ(reported(), (std::vector<std::string>{"G:1 Classic 60", "G:1 Skill shot 7"}));
}

TEST_F(StoredRecordsTest, RecordsKeptInMemoryOnlyWriteNothing) {
  report("Classic", 30);
  gk::GameCenterRecords::shared().recordAchievement("First time", 100.0);
  ns::UserDefaults::resetStandardUserDefaults();
  EXPECT_TRUE(ns::UserDefaults::standardUserDefaults().objectForKey(gk::StoredRecords::kKey).isNull());
}

TEST_F(StoredRecordsTest, AnEntryOfTheWrongShapeReadsAsAbsentAndTheNextReportReplacesIt) {
  const struct {
    const char* name;
    ns::Value stored;
  } cases[] = {
      {"not a dictionary", ns::Value("records")},
      {"a player of another kind", ns::Dictionary{{"G:1", ns::Value(3)}}},
      {"a score without its text",
       ns::Dictionary{{"G:1", ns::Dictionary{{"scores", ns::Dictionary{{"Classic", ns::Dictionary{
                                                                                   {"value", ns::Value(99)},
                                                                                   {"date", ns::Value(1.0)}}}}},
                                             {"achievements", ns::Dictionary{{"First time", ns::Value("all")}}}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ns::UserDefaults::standardUserDefaults().setObject(c.stored, gk::StoredRecords::kKey);
    nextRun();
    EXPECT_TRUE(reported().empty());
    EXPECT_TRUE(gk::GameCenterRecords::shared().achievements().empty());
    report("Classic", 5);
    nextRun();
    EXPECT_EQ(reported(), std::vector<std::string>{"G:1 Classic 5"});
  }
}

}  // namespace
