// The game's challenge manager against the fake client (the texts are the game's English string
// table's): a launched record starts screen 8, refused data starts nothing, the sending
// achievements, the outcomes' results and texts, the send page's bytes, and a challenge reloaded from the
// files at start-up answered with its own record.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "engine/VyrCore/streams/VyrEndian.h"
#include "game/frontend/multiplayer/ZubChallengeManager.h"
#include "tests/game/challenges/ChallengeSupport.h"
#include "tests/game/social_fake/FakeSocialClient.h"

namespace challenge_support {
namespace {

// Drives the manager from both ends. The fake client fires launches and sends as the social
// service would, and the cases call the manager's own methods directly. What comes out is checked
// in three places: the screens the launcher recorded, the record the manager holds, and the text
// of the calls the fake logged. A case may destroy the manager and build it again, because the
// record can come back from files between two runs of the bridge.
class ZubChallengeManagerTest : public ::testing::Test {
 protected:
  // The bridge comes up before the manager is built, and the manager has its view controller
  // before it hears that the service is ready. A failed start ends SetUp here, the test body is
  // skipped, and TearDown then resets an empty optional, which does nothing.
  void SetUp() override {
    ASSERT_TRUE(StartFreshBridge());
    manager_.emplace();
    manager_->SetViewController(&launcher_);
    manager_->OnZuraDuzavInitialised();
  }
  void TearDown() override { manager_.reset(); }

  FakeSocialClient& fake() { return GameTestContext::Get().social(); }
  // The id comes back in the text of the submitted result, so cases that expect
  // "submitChallengeResult c1" rely on the default.
  void Launch(const ns::Data& data, const std::string& id = "c1") {
    fake().fireUserLaunchedChallenge(ns::make<FakeChallenge>(id), data);
  }
  // Counts from the fake's running log, so a case that fires several times compares the count
  // before and after.
  int Calls(const std::string& prefix) { return fake().countCalls(prefix); }

  // Declared before manager_ and so destroyed after it: the manager is given this object's
  // address.
  RecordingLauncher launcher_;
  // Optional so that a case can end one manager and start the next, as two runs of the game would.
  std::optional<ZubChallengeManager> manager_;
};

TEST_F(ZubChallengeManagerTest, ALaunchedRecordStartsTheSendAShotScreenAndIsTheCurrentRecord) {
  EXPECT_EQ(manager_->GetChallengeInfo(), nullptr) << "no challenge yet";
  const ChallengeInfo sent = SampleRecord(42);
  Launch(DataOf(sent));
  EXPECT_EQ(launcher_.launched, std::vector<int>{ZubChallengeManager::kSendAShotScreen});
  const ChallengeInfo* info = manager_->GetChallengeInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->level, 42);
  // Comparing the bytes covers the whole record, where the level alone would miss a damaged kick.
  EXPECT_EQ(info->ToBytes(), sent.ToBytes());

  // A second launch replaces the record.
  Launch(DataOf(SampleRecord(12)), "c2");
  ASSERT_NE(manager_->GetChallengeInfo(), nullptr);
  EXPECT_EQ(manager_->GetChallengeInfo()->level, 12);
  // The replacement starts the screen again as well, so two launches give two entries.
  EXPECT_EQ(launcher_.launched.size(), 2u);
}

TEST_F(ZubChallengeManagerTest, RefusedDataLaunchesNothingAndLeavesNoRecord) {
  const std::vector<uint8_t> good = SampleRecord(30).ToBytes();
  // Overwrites the first four bytes of a sound record, little-endian, and leaves the length right,
  // so only the range check can refuse it. The levels 0 and 76 lie just outside the accepted 1 to
  // 75, and -1 is stored as FFFFFFFF.
  const auto with_level = [&good](int32_t level) {
    std::vector<uint8_t> bytes = good;
    VyrEndian::StoreLittle32(bytes.data(), static_cast<uint32_t>(level));
    return bytes;
  };
  std::vector<uint8_t> nan_wind = good;
  VyrEndian::StoreLittle32(nan_wind.data() + ChallengeInfo::kKickOffset, std::bit_cast<uint32_t>(NAN));
  std::vector<uint8_t> nan_node = good;
  // Node 144, counting from 0 at 72 bytes a node, starts 10368 bytes into the nodes, and the NaN
  // goes 8 bytes further in. A check that stopped at the kick's first values would let this record
  // through.
  VyrEndian::StoreLittle32(
      nan_node.data() + ChallengeInfo::kKickOffset + RecordedKick::kNodesOffset + 144 * 72 + 8,
      std::bit_cast<uint32_t>(NAN));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"long",
       [&good] {
         // One byte too many must be refused just as one too few is: the length has to match
         // exactly.
         std::vector<uint8_t> bytes = good;
         bytes.push_back(0);
         return bytes;
       }()},
      {"level 0", with_level(0)},
      {"level 76", with_level(76)},
      {"level -1", with_level(-1)},
      {"NaN wind", nan_wind},
      {"NaN in node 144", nan_node},
  };
  // A sound record first: a refused one must not leave it (or its tail) behind.
  Launch(DataOf(SampleRecord(30)), "good");
  // Forgets the sound record's launch, so that any entry seen in the loop comes from refused data.
  launcher_.launched.clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, or one refusal's log line would satisfy the check for the next.
    GameTestContext::ClearLog();
    Launch(ns::Data(c.bytes.data(), c.bytes.size()));
    EXPECT_TRUE(launcher_.launched.empty());
    EXPECT_EQ(manager_->GetChallengeInfo(), nullptr);
    bool logged = false;
    for (const std::string& line : GameTestContext::log())
      logged |= line.find("ChallengeInfo") != std::string::npos;
    EXPECT_TRUE(logged);
  }
  // The edges of the level range are sound.
  for (const int level : {1, 75}) {
    // Launched after all the refusals, which also shows that refused data does not stop a later
    // sound record.
    Launch(DataOf(SampleRecord(level)));
    ASSERT_NE(manager_->GetChallengeInfo(), nullptr) << level;
    EXPECT_EQ(manager_->GetChallengeInfo()->level, level);
  }
}

TEST_F(ZubChallengeManagerTest, SendingAwardsTheFirstAchievementAndTheFiveFriendsOne) {
  struct Case {
    int count;
    int first;
    int five;
  };
  // The counts 4 and 5 sit on either side of the second achievement's threshold, and 0 shows that
  // an empty send awards nothing. The rows share one manager, so the last row also shows that both
  // achievements are reported again on a later send.
  for (const Case c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{4, 1, 0}, Case{5, 1, 1}, Case{9, 1, 1}}) {
    SCOPED_TRACE(c.count);
    const int first_before = Calls("updateAchievement 835362");
    const int five_before = Calls("updateAchievement 835372");
    fake().fireUserSentChallenges(c.count);
    EXPECT_EQ(Calls("updateAchievement 835362") - first_before, c.first);
    EXPECT_EQ(Calls("updateAchievement 835372") - five_before, c.five);
  }
}

TEST_F(ZubChallengeManagerTest, OutcomesReportTheirResultAndEndTheChallenge) {
  struct Case {
    int outcome;
    const char* submitted;  // null: nothing is sent
  };
  const Case cases[] = {
      {ZubChallengeManager::kOutcomeIncomplete, "submitChallengeResult c1 0 The challenge was not finished."},
      {ZubChallengeManager::kOutcomeLost, "submitChallengeResult c1 2 You missed: the challenge is lost."},
      {ZubChallengeManager::kOutcomeScored, "submitChallengeResult c1 3 Nobody scored: it's a draw."},
      {3, nullptr},
      {-1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    // A reported outcome ends the challenge, so each case needs a launch of its own.
    Launch(DataOf(SampleRecord(20)));
    const int submitted_before = Calls("submitChallengeResult");
    manager_->SendChallengeResult(c.outcome);
    if (c.submitted == nullptr) {
      // An outcome outside the three known ones is ignored: nothing is submitted and the record
      // stays.
      EXPECT_EQ(Calls("submitChallengeResult"), submitted_before);
      EXPECT_NE(manager_->GetChallengeInfo(), nullptr) << "the challenge is still in play";
    } else {
      ASSERT_FALSE(fake().calls().empty());
      const std::vector<std::string>& calls = fake().calls();
      // The submission is the last call but one, as the manager makes one more client call after
      // it.
      EXPECT_EQ(calls[calls.size() - 2], c.submitted);
      EXPECT_EQ(manager_->GetChallengeInfo(), nullptr);
    }
  }
}

TEST_F(ZubChallengeManagerTest, SendingOpensTheSendPageWithTheRecordsBytesOnlyOnceApproved) {
  const ChallengeInfo info = SampleRecord(15);
  manager_->SendChallenge(info);
  // The fake is not yet approved here, and the same record is sent again once it is, so approval
  // is the only difference between the two calls.
  EXPECT_EQ(Calls("displaySendChallengeModal"), 0) << "not approved";
  fake().approved = true;
  manager_->SendChallenge(info);
  EXPECT_EQ(Calls("displaySendChallengeModal 20613 Can you score this free kick? 10672"), 1);
  const ns::Data& data = fake().lastSentChallengeData();
  // Parsing the sent bytes back proves that the receiving side would accept them, not merely that
  // they match.
  const std::optional<ChallengeInfo> back = ChallengeInfo::FromBytes(data.bytes(), data.length());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->ToBytes(), info.ToBytes());
}

TEST_F(ZubChallengeManagerTest, AChallengeReloadedFromTheFilesIsAnsweredWithItsOwnRecord) {
  const ChallengeInfo sent = SampleRecord(57);
  Launch(DataOf(sent), "c7");
  manager_.reset();
  RestartBridge();
  // The next run's manager starts with an empty record and hears no launch.
  manager_.emplace();
  manager_->SetViewController(&launcher_);
  manager_->OnZuraDuzavInitialised();
  // Taken after the initialised signal, so the later comparison covers just the reading of the
  // record.
  const std::size_t calls_before = fake().calls().size();
  const ChallengeInfo* info = manager_->GetChallengeInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->level, 57);
  EXPECT_EQ(info->ToBytes(), sent.ToBytes());
  EXPECT_EQ(fake().calls().size(), calls_before) << "no request to the client";

  // With no active challenge at termination both files go, and nothing is reloaded.
  manager_->SendChallengeResult(ZubChallengeManager::kOutcomeLost);
  manager_.reset();
  RestartBridge();
  // Checked before the next manager exists, so it is the shutdown that removed the file.
  EXPECT_FALSE(std::filesystem::exists(VyrZuraDuzavChallengeManager::ChallengeDataFile()));
  manager_.emplace();
  EXPECT_EQ(manager_->GetChallengeInfo(), nullptr);
}

}  // namespace
}  // namespace challenge_support
