// The letters game in a match, played as the current screen with its manager joined by a loopback
// match to a scripted peer: the shot clock and both kinds of time-out, the goal corrections' table
// of rounds (waits, corrections, late and unrecoverable ones), corrections from strangers, a
// quitting peer, and the statistics and rank achievement after the result.
#include <algorithm>

#include "framework/IPhoneApp/net/NetPacketBuffer.h"
#include "framework/IPhoneApp/ui/JovLabel.h"
#include "game/bridge/VyrZuraDuzav.h"
#include "game/frontend/common/Statistics.h"
#include "game/frontend/hud/InGameHUD.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "game/frontend/multiplayer/MultiplayerRankUtility.h"
#include "game/gameplay/modes/HorseMode.h"
#include "game/gameplay/network/KickTimedOutPacket.h"
#include "platform/ui/alerts/AlertView.h"
#include "tests/game/gameplay/modes/ModeFixture.h"
#include "tests/game/gameplay/network/LoopbackMatch.h"

namespace {


// The local device's side of the match: the manager hears everything, the mode the packets too.
class LocalSide : public NetHandler {
 public:
  explicit LocalSide(MultiplayerManager& manager) : manager_(manager) {}
  void MatchRequestSucceeded() override { manager_.MatchRequestSucceeded(); }
  void MatchDisconnected() override { manager_.MatchDisconnected(); }
  void PlayerConnected(const VyrString& id) override { manager_.PlayerConnected(id); }
  void PlayerDisconnected(const VyrString& id, const VyrString& reason) override {
    manager_.PlayerDisconnected(id, reason);
  }
  void MatchReady() override { manager_.MatchReady(); }
  void ReceivedData(const NetPacketBase* packet, const VyrString& id) override {
    manager_.ReceivedData(packet, id);
    if (mode != nullptr) mode->ReceivedData(packet, id);
  }
  HorseMode* mode = nullptr;

 private:
  MultiplayerManager& manager_;
};

class HorseOnlineTest : public ModeFixture {
 protected:
  HorseOnlineTest()
      : match_("A", "B"), local_(match_.MakeConnection(0)), peer_(match_.MakeConnection(1)), side_(local_) {
    for (MultiplayerManager* manager : {&local_, &peer_}) {
      manager->SetOnline(true);
      manager->SetNumPlayers(2);
    }
    match_.Attach(0, &side_);
    match_.Attach(1, &peer_);
  }
  void SetUp() override {
    ModeFixture::SetUp();
    match_.Connect();
    ASSERT_TRUE(local_.IsGamePrepared());
    ASSERT_TRUE(peer_.IsGamePrepared());
    side_.mode = &Start<HorseMode>(&local_, 2);
    for (const char* sound : {"SOUND_SHORT_WHISTLE"}) runner->WatchSound(sound);
  }
  void TearDown() override {
    side_.mode = nullptr;
    ModeFixture::TearDown();
  }

  HorseMode& horse() { return *side_.mode; }
  int Local() { return horse().GetLocalPlayer(); }
  int Other() { return 1 - Local(); }
  // Plays the current player's kick as a goal or a miss, raised as the world raises them.
  void Kick(bool goal) {
    ASSERT_TRUE(WaitForBall());
    if (goal) {
      ScoreAt(kGoalMiddle);
    } else {
      Miss();
    }
    match_.Pump();
  }
  // Plays kicks of `outcomes` in order (true a goal), whoever kicks.
  void Play(std::initializer_list<bool> outcomes) {
    for (const bool goal : outcomes) Kick(goal);
  }
  // Sends `wire` from the peer and delivers it.
  void FromPeer(const std::vector<uint8_t>& wire) {
    match_.Inject(0, wire);
    match_.Pump();
  }
  // The packets the local side sent of `type`.
  int SentOfType(uint16_t type) {
    int count = 0;
    for (const LoopbackMatch::Sent& sent : match_.SentLog()) {
      count += sent.from == 0 && sent.wire.size() >= 8 && (sent.wire[6] | sent.wire[7] << 8) == type ? 1 : 0;
    }
    return count;
  }
  bool Logged(const std::string& text) {
    const std::vector<std::string>& log = GameTestContext::log();
    return std::any_of(log.begin(), log.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  // Presses the OK of the visible alert titled `title` (after the mode is gone, as a player would);
  // whether there was one with `message`.
  static bool AnswerAlert(const std::string& title, const std::string& message) {
    for (const ns::Ref<ui::AlertView>& alert : ui::AlertView::visibleAlerts()) {
      if (alert->title() != title) continue;
      const bool matches = alert->message() == message;
      alert->pressButton(0);
      return matches;
    }
    return false;
  }
  const JovLabel* ShotClockLabel() { return mode_->GetHUD().GetLayout().GetWidgets().shot_clock_label; }

  LoopbackMatch match_;
  MultiplayerManager local_;
  MultiplayerManager peer_;
  LocalSide side_;
};

TEST_F(HorseOnlineTest, TheShotClockStartsAtFiveAndAHalfAndATimeOutIsSentAndShown) {
  if (mode_->GetCurrentPlayer() != Local()) Kick(true);
  ASSERT_EQ(mode_->GetCurrentPlayer(), Local());
  EXPECT_FLOAT_EQ(horse().GetShotClock(), HorseMode::kShotClock);
  const int turn_start = runner->Frame();
  runner->Play("", 1);
  EXPECT_EQ(ShotClockLabel()->GetText(), VyrString("5"));
  const int sent_before = SentOfType(KickTimedOutPacket::kType);
  const int letters = horse().GetLetters(Local());
  const int finished = Count(kKickFinished);
  ASSERT_TRUE(RunUntil([this] { return Count("event KickTimedOut") > 0; }));
  EXPECT_EQ(ShotClockLabel()->GetText(), VyrString("0"));
  EXPECT_EQ(SentOfType(KickTimedOutPacket::kType), sent_before + 1);
  EXPECT_EQ(VisiblePopup(), HorseMode::kLocalTimedOutPopup);
  // About 5.5 s of frames into the turn.
  EXPECT_NEAR(runner->FrameOf("event KickTimedOut") - turn_start, 330, 6);
  ASSERT_TRUE(RunUntil([this, finished] { return Count(kKickFinished) > finished; }));
  EXPECT_EQ(horse().GetLetters(Local()), letters + 1) << "a timed-out kick is a miss";
}

TEST_F(HorseOnlineTest, ThePeersTimeOutEndsItsTurnAsATimedOutKick) {
  // Round 1 waits for the other player without a clock; from round 2 on the clock runs for both.
  Play({true, true});
  ASSERT_EQ(horse().GetRound(), 2);
  if (mode_->GetCurrentPlayer() == Local()) Kick(true);
  ASSERT_EQ(mode_->GetCurrentPlayer(), Other());
  ASSERT_TRUE(RunUntil([this] { return horse().IsWaitingForOtherPlayer(); }))
      << "the clock ran out into a wait";
  EXPECT_EQ(Count("event KickTimedOut"), 0) << "the other side's time-out is the peer's to send";
  FromPeer(KickTimedOutPacket::ToWire());
  ASSERT_TRUE(RunUntil([this] { return Count("event KickTimedOut") > 0; }));
  EXPECT_EQ(VisiblePopup(), HorseMode::kOtherTimedOutPopup);
  EXPECT_GE(Count("sound SOUND_SHORT_WHISTLE"), 1);
  const int finished = Count(kKickFinished);
  ASSERT_TRUE(RunUntil([this, finished] { return Count(kKickFinished) > finished; }));
  EXPECT_EQ(horse().GetLetters(Other()), 1);
}

TEST_F(HorseOnlineTest, GoalCorrectionsFollowTheTableOfRounds) {
  struct Case {
    const char* name;
    std::vector<bool> outcomes;  // kicks played first, the first kicker's first
    bool of_first_kicker;        // whose verdict the packet is
    GoalCorrectionPacket packet;
    bool finished;
    int letters;  // of that player afterwards
    bool disconnected;
  };
  const Case cases[] = {
      {"r < k waits", {}, true, {true, false, 2}, false, 0, false},
      {"r = k waits while the sender is still to kick", {}, false, {true, false, 1}, false, 0, false},
      {"r = k: a goal the sender saw undoes the letter", {false}, true, {true, false, 1}, true, 0, false},
      {"r = k: a miss the sender saw adds a letter", {true}, true, {false, false, 1}, true, 1, false},
      {"r = k: agreeing verdicts change nothing", {false}, true, {false, false, 1}, true, 1, false},
      {"r = k + 1 while queued corrects", {true, true}, false, {false, false, 1}, true, 1, false},
      {"r = k + 1 crossing three letters cannot recover",
       {true, false, true, false, true, true},
       false,
       {false, false, 3},
       true,
       2,
       true},
      {"r = k + 1 once the sender kicked again is too late",
       {true, true, true},
       true,
       {true, false, 1},
       true,
       0,
       true},
      {"r > k + 1 is too late", {true, true, true, true}, true, {true, false, 1}, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    side_.mode = &Start<HorseMode>(&local_, 2);
    const int first = mode_->GetCurrentPlayer();
    for (const bool goal : c.outcomes) Kick(goal);
    const int player = c.of_first_kicker ? first : 1 - first;
    GameTestContext::ClearLog();
    EXPECT_EQ(horse().CheckAndApplyGoalCorrection(player, c.packet), c.finished);
    EXPECT_EQ(horse().GetLetters(player), c.letters);
    EXPECT_EQ(horse().IsDesyncDisconnect(), c.disconnected);
    if (c.disconnected) {
      runner->Play("", 1);
      EXPECT_GE(Count("screen 1"), 1);
      Stop();
      EXPECT_TRUE(AnswerAlert("Connection Dropped", "Your connection with the other player has been lost."));
    } else {
      EXPECT_FALSE(Logged("Disconnecting"));
    }
  }
}

TEST_F(HorseOnlineTest, OnlyAPlayersCorrectionIsKeptForTheNextKick) {
  GoalCorrectionPacket from_peer;
  from_peer.goal = true;
  from_peer.round = 1;
  FromPeer(from_peer.ToWire());
  EXPECT_TRUE(horse().GetCorrectionInbox().HasPending());

  // From a stranger, or cut short: dropped, the pending one stays as it was.
  GoalCorrectionPacket forged;
  forged.round = 1;
  const std::vector<uint8_t> wire = forged.ToWire();
  const std::optional<NetPacketBuffer> packet = NetPacketBuffer::FromWire(wire.data(), wire.size());
  ASSERT_TRUE(packet.has_value());
  horse().ReceivedData(packet->Packet(), "stranger");
  horse().ReceivedData(packet->Packet(), "");
  std::vector<uint8_t> short_wire = wire;
  short_wire.resize(12);
  short_wire[4] = 12;
  FromPeer(short_wire);
  ASSERT_TRUE(horse().GetCorrectionInbox().HasPending());
  EXPECT_TRUE(horse().GetCorrectionInbox().GetPending()->goal);
  EXPECT_EQ(horse().GetCorrectionInbox().GetSender(), Other());

  // Applied at the next set-up: the peer's verdict was a goal, so the first kicker's miss is undone
  // when the peer kicked first, and waits otherwise.
  const int first = mode_->GetCurrentPlayer();
  Kick(false);
  if (first == Other()) {
    EXPECT_FALSE(horse().GetCorrectionInbox().HasPending());
    EXPECT_EQ(horse().GetLetters(Other()), 0);
  } else {
    EXPECT_TRUE(horse().GetCorrectionInbox().HasPending()) << "the peer has not kicked in round 1 yet";
  }
}

TEST_F(HorseOnlineTest, AQuittingPeerBringsThePlayerQuitAlertAndTheMenu) {
  Kick(true);
  const int forfeited = Statistics::GetInstance().num_multiplayer_games_forfeited;
  local_.PlayerDisconnected("B", "gone");
  runner->Play("", 1);
  EXPECT_EQ(Count("screen 1"), 1);
  Stop();
  EXPECT_EQ(Statistics::GetInstance().num_multiplayer_games_forfeited, forfeited)
      << "the one who stayed did not forfeit";
  EXPECT_TRUE(AnswerAlert("Player Quit", "The other player has left the game."));
}

TEST_F(HorseOnlineTest, AWinCountsInTheStatisticsAndQueuesTheRankAchievement) {
  DrainAchievementsQueue();
  const Statistics before = Statistics::GetInstance();
  // The local player scores every kick; the other misses every one.
  while (!mode_->HasGameEnded()) Kick(mode_->GetCurrentPlayer() == Local());
  const Statistics& after = Statistics::GetInstance();
  EXPECT_EQ(after.num_multiplayer_games_played, before.num_multiplayer_games_played + 1);
  EXPECT_EQ(after.num_multiplayer_wins, before.num_multiplayer_wins + 1);
  EXPECT_EQ(after.num_multiplayer_losses, before.num_multiplayer_losses);
  EXPECT_EQ(after.multiplayer_points, before.multiplayer_points + 2);
  EXPECT_EQ(horse().GetResultsScreen().GetFirstName()->GetText(), VyrString("Your Goals"));
  EXPECT_TRUE(horse().GetResultsScreen().GetBall(0)->IsVisible()) << "the local player won";
  const VyrString rank =
      MultiplayerRankUtility::GetRankAchievementId(MultiplayerRankUtility::GetRank(after.multiplayer_points));
  const auto& queue = VyrZuraDuzav::GetAchievementsQueue();
  EXPECT_TRUE(std::any_of(queue.begin(), queue.end(),
                          [&rank](const auto& entry) { return entry.achievement_id == rank; }));
}

}  // namespace
