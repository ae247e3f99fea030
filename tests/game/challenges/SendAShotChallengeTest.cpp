// The send-a-shot challenge played as the current screen against the fake client: creating (a miss
// retries, a goal sends the record and quits), answering a record taken from the fake's send page
// (popup 35, the challenger's replay, help 26, the attempt; a goal reports outcome 2 and moves a
// tier up, a miss outcome 1 and quits), a challenge kept across a restart, and the replay factory.
#include <gtest/gtest.h>

#include "ChallengeSupport.h"
#include "ModeFixture.h"
#include "frontend/InGameHUD.h"
#include "frontend/InGameHelp.h"
#include "frontend/ZubChallengeManager.h"
#include "gameplay/Ball.h"
#include "gameplay/ExampleKicks.h"
#include "gameplay/KickParameterFactoryChallenge.h"
#include "gameplay/Kx8BallExtrapolator.h"
#include "gameplay/SendAShotChallenge.h"
#include "social_fake/FakeSocialClient.h"

namespace {

using namespace challenge_support;

constexpr VyrVector3 kMiddle{0.0f, 1.0f, 0.0f};

class SendAShotChallengeTest : public ModeFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartFreshBridge());
    ModeFixture::SetUp();
    StartManager();
  }
  void TearDown() override {
    ModeFixture::TearDown();
    challenges_.reset();
    VyrZuraDuzav::EnableAchievementsQueue(false);
  }
  void StartManager() {
    challenges_.emplace();
    challenges_->SetViewController(&launcher_);
    challenges_->OnZuraDuzavInitialised();
  }
  SendAShotChallenge& shot() { return static_cast<SendAShotChallenge&>(*mode_); }
  FakeSocialClient& fake() { return GameTestContext::Get().social(); }

  // Creates a challenge with real kicks: the demonstration swipes in turn until one scores. The
  // misses before it must send nothing.
  bool CreateChallenge() {
    Start<SendAShotChallenge>(&*challenges_);
    for (int kick = 0; kick < ExampleKicks::kCount; ++kick) {
      if (!KickExample(kick)) return false;
      if (Count("event GoalConverted") > 0) return true;
      EXPECT_EQ(SocialCount("displaySendChallengeModal"), 0) << "a miss sent something";
      EXPECT_FALSE(mode_->HasGameEnded());
    }
    return false;
  }
  // A record of a real scoring kick, made once by creating a challenge.
  ChallengeInfo ScoringRecord() {
    static std::optional<ChallengeInfo> recorded;
    if (!recorded) {
      fake().approved = true;
      EXPECT_TRUE(CreateChallenge());
      const ns::Data& sent = fake().lastSentChallengeData();
      recorded = ChallengeInfo::FromBytes(sent.bytes(), sent.length());
      Stop();
    }
    return recorded.value_or(ChallengeInfo());
  }
  // Whether help `message` shows or waits to.
  bool HelpOffered(int message) {
    const InGameHelp& help = mode_->GetHelp();
    const std::deque<int>& pending = help.GetPendingMessages();
    return help.GetMessageOnScreen() == message ||
           std::find(pending.begin(), pending.end(), message) != pending.end();
  }
  // Answers the challenge with record `info` (launched as the dashboard launches it) up to the
  // player's own attempt.
  void AnswerUpToTheAttempt(const ChallengeInfo& info) {
    fake().fireUserLaunchedChallenge(ns::make<FakeChallenge>("c5"), DataOf(info));
    ASSERT_EQ(launcher_.launched.back(), ZubChallengeManager::kSendAShotScreen);
    Start<SendAShotChallenge>(&*challenges_);
    ASSERT_TRUE(shot().IsReplayMode());
    ASSERT_TRUE(RunUntil([this] { return !shot().IsReplayPending(); })) << "the replay never finished";
  }

  RecordingLauncher launcher_;
  std::optional<ZubChallengeManager> challenges_;
};

TEST_F(SendAShotChallengeTest, CreatingSendsTheScoringKickToFriendsAndQuits) {
  fake().approved = true;
  fake().sendPageFriends = 5;
  ASSERT_TRUE(CreateChallenge()) << "no demonstration kick scored";
  EXPECT_EQ(SocialCount("displaySendChallengeModal 20613 Can you score this free kick? 10672"), 1);
  const ns::Data& sent = fake().lastSentChallengeData();
  const std::optional<ChallengeInfo> record = ChallengeInfo::FromBytes(sent.bytes(), sent.length());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->sent, 1);
  EXPECT_EQ(record->flag, 0);
  EXPECT_EQ(record->level, shot().GetLevel());
  EXPECT_GE(record->level, 11);
  EXPECT_LE(record->level, 19);
  EXPECT_TRUE(record->kick.nodes[0].valid) << "the flight was recorded";
  EXPECT_TRUE(mode_->HasGameEnded());
  ASSERT_TRUE(RunUntil([this] { return Count("screen 1") > 0; }));

  // The send page reported five friends: both achievements wait in the queue.
  std::vector<std::string> queued;
  for (const auto& entry : VyrZuraDuzav::GetAchievementsQueue())
    queued.emplace_back(entry.achievement_id.c_str());
  EXPECT_NE(std::find(queued.begin(), queued.end(), "835362"), queued.end());
  EXPECT_NE(std::find(queued.begin(), queued.end(), "835372"), queued.end());
}

TEST_F(SendAShotChallengeTest, AnsweringReplaysTheChallengersKickThenAGoalMovesATierUp) {
  fake().approved = true;
  ASSERT_TRUE(CreateChallenge());
  const ns::Data sent = fake().lastSentChallengeData();
  std::optional<ChallengeInfo> record = ChallengeInfo::FromBytes(sent.bytes(), sent.length());
  ASSERT_TRUE(record.has_value());
  Stop();

  fake().fireUserLaunchedChallenge(ns::make<FakeChallenge>("c5"), sent);
  Start<SendAShotChallenge>(&*challenges_);
  EXPECT_TRUE(shot().IsReplayPending());
  EXPECT_EQ(shot().GetLevel(), record->level);
  EXPECT_EQ(World().GetCurrentLevel(), record->level - 1) << "levels are 1-based";
  EXPECT_TRUE(shot().IsPopupActive()) << "nothing plays before popup 35";
  // Construction ticked twice; the fifth tick is the third frame.
  runner->Play("", 2);
  EXPECT_NE(VisiblePopup(), SendAShotChallenge::kChallengeReceivedPopup);
  runner->Play("", 1);
  EXPECT_EQ(VisiblePopup(), SendAShotChallenge::kChallengeReceivedPopup);
  ASSERT_TRUE(RunUntil([this] { return !shot().IsReplayPending(); }));
  EXPECT_EQ(Count("event GoalConverted"), 1) << "the challenger's goal replays as a goal";
  EXPECT_TRUE(HelpOffered(SendAShotChallenge::kAttemptHelp));
  EXPECT_EQ(SocialCount("submitChallengeResult"), 0) << "the replay is not the answer";

  ASSERT_TRUE(WaitForBall());
  ScoreAt(kMiddle);
  EXPECT_EQ(SocialCount("submitChallengeResult c5 3"), 1);
  EXPECT_FALSE(shot().IsReplayMode());
  EXPECT_EQ(SendAShotChallenge::GetTierFromLevel(shot().GetLevel()),
            SendAShotChallenge::GetTierFromLevel(record->level) + 1);
  runner->Play("", 2);
  EXPECT_FALSE(shot().IsPopupActive());
  runner->Play("", 1);
  EXPECT_EQ(VisiblePopup(), SendAShotChallenge::kNewChallengePopup);
  EXPECT_EQ(challenges_->GetChallengeInfo(), nullptr) << "the challenge ended";
}

TEST_F(SendAShotChallengeTest, AWinOnTheLastTierWrapsToTierOne) {
  ChallengeInfo info = ScoringRecord();
  info.level = 75;
  AnswerUpToTheAttempt(info);
  ASSERT_TRUE(WaitForBall());
  EXPECT_EQ(World().GetCurrentLevel(), 74) << "level 75 is the set's last file, not its first";
  ScoreAt(kMiddle);
  EXPECT_GE(shot().GetLevel(), 11);
  EXPECT_LE(shot().GetLevel(), 19);
}

TEST_F(SendAShotChallengeTest, AMissLosesTheChallengeShowsPopup36AndQuitsAfterTwoSeconds) {
  ChallengeInfo info = ScoringRecord();
  info.level = 33;
  AnswerUpToTheAttempt(info);
  ASSERT_TRUE(WaitForBall());
  Miss();
  EXPECT_EQ(SocialCount("submitChallengeResult c5 2"), 1);
  EXPECT_EQ(VisiblePopup(), SendAShotChallenge::kChallengeLostPopup);
  const int missed_at = runner->Frame();
  ASSERT_TRUE(RunUntil([this] { return Count("screen 1") > 0; }));
  const int quit_frames = runner->FrameOf("screen 1") - missed_at;
  EXPECT_GE(quit_frames, 120);
  EXPECT_LE(quit_frames, 124);
}

TEST_F(SendAShotChallengeTest, AChallengeActiveAtQuitIsAnsweredAgainAfterARestart) {
  ChallengeInfo info = ScoringRecord();
  info.level = 47;
  fake().fireUserLaunchedChallenge(ns::make<FakeChallenge>("c8"), DataOf(info));
  Start<SendAShotChallenge>(&*challenges_);
  Stop();

  challenges_.reset();
  RestartBridge();
  StartManager();
  const std::size_t calls_before = fake().calls().size();
  Start<SendAShotChallenge>(&*challenges_);
  EXPECT_TRUE(shot().IsReplayMode());
  EXPECT_EQ(shot().GetLevel(), 47);
  ASSERT_TRUE(RunUntil([this] { return !shot().IsReplayPending(); }));
  for (std::size_t i = calls_before; i < fake().calls().size(); ++i) ADD_FAILURE() << fake().calls()[i];
}

TEST(KickParameterFactoryChallengeTest, ALiveLastNodeIsExtrapolatedFurtherAndADeadOneIsNot) {
  for (const bool live : {true, false}) {
    SCOPED_TRACE(live);
    ChallengeInfo info = SampleRecord(20);
    for (std::size_t i = 0; i < info.kick.nodes.size(); ++i) {
      info.kick.nodes[i].valid = true;
      info.kick.nodes[i].position = VyrVector3(0.0f, 1.0f, 20.0f - 0.1f * static_cast<float>(i));
      info.kick.nodes[i].velocity = VyrVector3(0.0f, 0.0f, -1.5f);
      info.kick.nodes[i].angular_velocity = VyrVector3(0.0f, 8.0f, 0.0f);
    }
    if (!live) info.kick.nodes[144].time = -1.0f;
    const auto buffer = Kx8BallExtrapolator::CreateExtrapolationBuffer(Simulation::kBufferNodes);
    Ball ball;
    ball.SetBuffer(buffer.get());
    Simulation simulation;
    KickParameterFactoryChallenge factory(nullptr);
    factory.SetChallenge(info);
    EXPECT_TRUE(factory.Kicked());
    factory.KickBall(simulation, ball, VyrVector3::ZERO);
    EXPECT_EQ(buffer[10].position.z, info.kick.nodes[10].position.z);
    EXPECT_EQ(buffer[145].valid, live);
    if (live) {
      EXPECT_NEAR(buffer[145].time, info.kick.nodes[144].time + 1.0f / 15.0f, 1e-4f);
    } else {
      EXPECT_EQ(buffer[145].time, -1.0f);
    }
  }
}

}  // namespace
