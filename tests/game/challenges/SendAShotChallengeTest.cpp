// The send-a-shot challenge played as the current screen against the fake client: creating (a miss
// retries, a goal sends the record and quits), answering a record taken from the fake's send page
// (popup 35, the challenger's replay, help 26, the attempt; a goal reports outcome 2 and moves a
// tier up, a miss outcome 1 and quits), a challenge kept across a restart, and the replay factory.
#include <gtest/gtest.h>

#include <functional>

#include "framework/IPhoneApp/net/NetPacketBuffer.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/hud/InGameHelp.h"
#include "game/frontend/multiplayer/ZubChallengeManager.h"
#include "game/gameplay/flight/Kx8BallExtrapolator.h"
#include "game/gameplay/kick/ExampleKicks.h"
#include "game/gameplay/kick/KickParameterFactoryChallenge.h"
#include "game/gameplay/modes/SendAShotChallenge.h"
#include "game/gameplay/network/KickNetworkPacket.h"
#include "game/gameplay/world/Ball.h"
#include "tests/game/challenges/ChallengeSupport.h"
#include "tests/game/gameplay/modes/ModeFixture.h"
#include "tests/game/social_fake/FakeSocialClient.h"

namespace challenge_support {
namespace {


// A record whose numbers are all in range and whose node times keep their order, but whose flight
// meets none of the world's end conditions: it crosses the goal line and back between nodes of the
// same time (so the flight counts as goal-bound, yet no frame sees the ball behind the line, and the
// net, tested on the step into the node the ball has reached, is never met), then hovers in front of
// the goal, still moving, up to its last node at 2 s.
ChallengeInfo FlightWithoutAnEnd(int level) {
  ChallengeInfo info;
  info.level = level;
  info.sent = 1;
  for (std::size_t i = 0; i < 30; ++i) {
    Kx8BallExtrapolationNode& node = info.kick.nodes[i];
    const float step = static_cast<float>(i);
    node.valid = true;
    node.time = i <= 10 ? 0.1f * step : (i <= 13 ? 1.0f : 1.0f + (step - 13.0f) / 16.0f);
    node.position = VyrVector3(0.0f, 1.0f, i == 11 ? -0.5f : 0.5f);
    node.velocity = VyrVector3(0.0f, 0.0f, 1.0f);
    node.angular_velocity = VyrVector3(0.0f, 5.0f, 0.0f);
    node.orientation = VyrQuaternion(0.0f, 0.0f, 0.0f, 1.0f);
  }
  return info;
}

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
  ScoreAt(kGoalMiddle);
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
  ScoreAt(kGoalMiddle);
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

TEST_F(SendAShotChallengeTest, AReplayThatMeetsNoEndConditionEndsTwoSecondsAfterItsLastNode) {
  const ChallengeInfo info = FlightWithoutAnEnd(1);
  ASSERT_TRUE(ChallengeInfo::FromBytes(info.ToBytes().data(), ChallengeInfo::kSize)) << "a flight in order";
  fake().fireUserLaunchedChallenge(ns::make<FakeChallenge>("c5"), DataOf(info));
  Start<SendAShotChallenge>(&*challenges_);
  // The kick's own time (game time, which the glory camera slows) when it ends.
  float kick_seconds = 0.0f;
  for (int frame = 0; frame < 3 * kFrameLimit && shot().IsReplayPending(); ++frame) {
    runner->Play("", 1);
    kick_seconds = std::max(kick_seconds, World().GetKickTime());
  }
  ASSERT_FALSE(shot().IsReplayPending()) << "the replay never finished";
  EXPECT_EQ(Count("event GoalMissed"), 1);
  // The last node's 2 s and the time-out's 2 s, then the world's finishing delay.
  EXPECT_GT(kick_seconds, 4.0f);
  EXPECT_LT(kick_seconds, 4.0f + GameWorld::kFinishDelay + 0.1f);
}

// The reader takes only flights the game could have made: node 0 at time 0 and, along the valid
// nodes the playback walks, times that never fall and stay within the longest flight. Challenge
// records and head-to-head kick packets read the kick alike.
TEST(RecordedFlightTest, AFlightTheGameCannotMakeIsRefusedByBothReaders) {
  const auto ordered = [] {
    ChallengeInfo info = SampleRecord(12);
    for (std::size_t i = 0; i < 30; ++i) info.kick.nodes[i].valid = true;
    return info;
  };
  struct Case {
    const char* name;
    std::function<void(ChallengeInfo&)> change;
    bool accepted;
  };
  const Case cases[] = {
      {"in order", [](ChallengeInfo&) {}, true},
      {"two nodes at the same time (an aftertouch frame)",
       [](ChallengeInfo& c) { c.kick.nodes[1].time = 0.0f; }, true},
      {"no flight at all (a fresh record)",
       [](ChallengeInfo& c) {
         c = ChallengeInfo();
         c.level = 12;
       },
       true},
      {"disorder past the flight's last valid node", [](ChallengeInfo& c) { c.kick.nodes[40].time = -5.0f; },
       true},
      {"the 30 times in decreasing order",
       [](ChallengeInfo& c) {
         for (std::size_t i = 0; i < 30; ++i) c.kick.nodes[i].time = static_cast<float>(29 - i) / 15.0f;
       },
       false},
      {"decreasing after node 0",
       [](ChallengeInfo& c) {
         for (std::size_t i = 1; i < 30; ++i) c.kick.nodes[i].time = static_cast<float>(30 - i) / 15.0f;
       },
       false},
      {"one step back", [](ChallengeInfo& c) { c.kick.nodes[15].time = c.kick.nodes[13].time; }, false},
      {"node 0 not at the launch", [](ChallengeInfo& c) { c.kick.nodes[0].time = 0.01f; }, false},
      {"past the longest flight", [](ChallengeInfo& c) { c.kick.nodes[29].time = 12.5f; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChallengeInfo info = ordered();
    c.change(info);
    const std::vector<uint8_t> bytes = info.ToBytes();
    EXPECT_EQ(ChallengeInfo::FromBytes(bytes.data(), bytes.size()).has_value(), c.accepted);
    KickNetworkPacket packet;
    static_cast<RecordedKick&>(packet) = info.kick;
    const std::vector<uint8_t> wire = packet.ToWire();
    const std::optional<NetPacketBuffer> received = NetPacketBuffer::FromWire(wire.data(), wire.size());
    ASSERT_TRUE(received);
    EXPECT_EQ(KickNetworkPacket::FromPacket(received->Packet()).has_value(), c.accepted);
  }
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
}  // namespace challenge_support
