// The match transport's state table, host election, heartbeats and receive path, on a manual clock
// with a scripted matchmaker and match.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "framework/IPhoneApp/net/Net.h"
#include "framework/IPhoneApp/net/NetGameCenter.h"
#include "framework/IPhoneApp/net/NetHandlerManager.h"
#include "platform/gk/LeaderboardViewController.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/gk/MatchmakerViewController.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/plat/time/ManualClock.h"
#include "tests/framework/IPhoneApp/net/RecordingNetHandler.h"
#include "tests/platform/gk/ScriptedMatchmaker.h"
#include "tests/support/VyrLogCapture.h"

namespace {

using gk_test::FakeMatch;
using gk_test::ScriptedMatchmaker;
using net_test::RecordingNetHandler;

// Eight-byte packets that are all header: four zero bytes, then the size and the type as
// little-endian 16-bit values. 8, 0 is size 8; 1, 0 is type 1, the heartbeat, and 2, 0 is type 2,
// the acknowledgement.
const std::vector<uint8_t> kHeartBeat = {0, 0, 0, 0, 8, 0, 1, 0};
const std::vector<uint8_t> kAck = {0, 0, 0, 0, 8, 0, 2, 0};

class NetGameCenterTest : public testing::Test {
 protected:
  // The order matters. Work queued by an earlier test is run off before the manual clock takes
  // over, and the matchmaker and player id are in place before Net::Initialise, so the transport
  // never meets the previous test's ones.
  NetGameCenterTest() {
    ns::RunLoop::main().runUntilIdle();
    ns::RunLoop::main().setClock(clock);
    auto owned = std::make_unique<ScriptedMatchmaker>();
    // The raw pointer is taken before ownership moves to the shared slot. It stays valid until the
    // destructor replaces the shared matchmaker.
    matchmaker = owned.get();
    gk::Matchmaker::setSharedMatchmaker(std::move(owned));
    gk::LocalPlayer::localPlayer().setPlayerID("10");
    Net::Initialise();
    Net::BindViewController(game.get());
    NetHandlerManager::AddHandler(&handler);
    VyrLog::EnableChannels(LOGCHANNEL_ALL);
  }
  // Shuts down in reverse: after CleanUp the run loop is drained while the matchmaker and the
  // manual clock are still installed, because queued work may yet use them.
  ~NetGameCenterTest() override {
    Net::CleanUp();
    ns::RunLoop::main().runUntilIdle();
    gk::Matchmaker::setSharedMatchmaker(nullptr);
    ns::RunLoop::main().setClock(nullptr);
  }

  NetGameCenter& transport() { return *Net::Transport(); }
  void pump() { ns::RunLoop::main().runUntilIdle(); }
  void advance(double seconds) { ns::RunLoop::main().advanceClock(seconds); }

  // Searches automatically and answers with a match of one other player.
  ns::Ref<FakeMatch> joinMatch(const std::string& remote, int expected) {
    // The default request asks for two players, which the matchmaker journals as "find 2-2". With
    // `expected` 0 the match is complete at once and the transport ends in kInMatch; with 1 it
    // stays in kJoining.
    NetGameConfig config;
    Net::RequestAutoMatch(&config);
    auto match = ns::make<FakeMatch>(std::vector<std::string>{remote}, expected);
    // The answer is queued for the main run loop, so nothing has changed until the pump.
    matchmaker->pending(match, std::nullopt);
    pump();
    return match;
  }
  // Joins a match (`expected` further players), leaves it `held` seconds later and, `gap` seconds
  // after that, joins the next one with player 8.
  std::pair<ns::Ref<FakeMatch>, ns::Ref<FakeMatch>> rematch(int expected, double held, double gap) {
    // The clock moves while the first match is held and again while there is none, so timers set
    // for the first match fall due at other times than those of the second.
    ns::Ref<FakeMatch> first = joinMatch("9", expected);
    advance(held);
    Net::DisconnectMatchAndMatchMaking();
    advance(gap);
    return {first, joinMatch("8", expected)};
  }
  // The match reports received bytes, as the platform would.
  void receive(FakeMatch& match, const std::vector<uint8_t>& bytes, const std::string& from) {
    // Goes straight to the transport's delegate method, past the fake match. The transport queues
    // the report, and the pump makes it act before this returns.
    transport().matchDidReceiveData(match, ns::Data(bytes), from);
    pump();
  }

  test_support::VyrLogCapture log;
  std::shared_ptr<plat::ManualClock> clock = std::make_shared<plat::ManualClock>(100.0);
  ScriptedMatchmaker* matchmaker = nullptr;
  ns::Ref<ui::ViewController> game = ns::make<ui::ViewController>();
  std::vector<std::string> journal;
  RecordingNetHandler handler{&journal};
};

TEST_F(NetGameCenterTest, ASearchErrorReturnsToIdle) {
  // The local player's id is not known to the transport before the first request, although the
  // fixture has already set it on the platform's player.
  EXPECT_EQ(Net::GetLocalPlayerID(), "");
  NetGameConfig config{2, 2};
  Net::RequestAutoMatch(&config);
  EXPECT_TRUE(Net::IsSearchingForPlayers());
  EXPECT_EQ(Net::GetLocalPlayerID(), "10");
  EXPECT_EQ(matchmaker->journal, std::vector<std::string>{"find 2-2"});
  matchmaker->pending(nullptr, ns::Error{gk::kErrorDomain, 3, "Nobody is around."});
  EXPECT_TRUE(journal.empty());  // moved to the main run loop first
  pump();
  EXPECT_EQ(transport().state(), NetGameCenter::kIdle);
  EXPECT_EQ(journal, std::vector<std::string>{"MatchRequestFailed Nobody is around."});
  EXPECT_TRUE(log.Logged("match error: Nobody is around."));
}

TEST_F(NetGameCenterTest, TheIdFirstInByteOrderHosts) {
  struct Case {
    std::string local, remote;
    bool hosts;
  };
  // Ids compare as text and not as numbers: "10" comes before "9" because '1' sorts before '9'.
  // Both sides apply the same rule to the same pair, so exactly one of them hosts.
  for (const Case& c : {Case{"10", "9", true}, Case{"9", "10", false}, Case{"G:a", "G:b", true}}) {
    gk::LocalPlayer::localPlayer().setPlayerID(c.local);
    journal.clear();
    ns::Ref<FakeMatch> match = joinMatch(c.remote, 0);
    EXPECT_EQ(transport().state(), NetGameCenter::kInMatch) << c.local;
    EXPECT_EQ(Net::IsHost(), c.hosts) << c.local << " against " << c.remote;
    EXPECT_FALSE(Net::IsSearchingForPlayers());
    EXPECT_EQ(transport().remotePlayerID(), c.remote);
    EXPECT_EQ(journal, (std::vector<std::string>{"MatchRequestSucceeded", "PlayerConnected " + c.remote,
                                                 "MatchReady", "ReceivedPlayerInfo"}));
    ASSERT_TRUE(transport().playerInfoForID(c.remote));
    EXPECT_EQ(transport().playerInfoForID(c.remote)->alias, "alias of " + c.remote);
    // Back to idle, since the next case joins through a new search on the same transport.
    Net::DisconnectMatchAndMatchMaking();
    EXPECT_TRUE(match->left);
  }
}

TEST_F(NetGameCenterTest, StillJoiningAfterTwentySecondsSearchesAgainWithTheStoredRequest) {
  ns::Ref<FakeMatch> match = joinMatch("9", 1);  // one more player expected: stays joining
  EXPECT_EQ(transport().state(), NetGameCenter::kJoining);
  EXPECT_FALSE(Net::IsSearchingForPlayers());
  // The limit is 20 s from joining: at 19.9 s the match is still waited for, at 20.1 s it is given
  // up.
  advance(19.9);
  EXPECT_EQ(transport().state(), NetGameCenter::kJoining);
  advance(0.2);
  EXPECT_EQ(transport().state(), NetGameCenter::kSearching);
  EXPECT_TRUE(match->left);
  // Without a delegate the abandoned match can no longer report to the transport, which is already
  // searching again.
  EXPECT_EQ(match->delegate(), nullptr);
  EXPECT_EQ(matchmaker->journal, (std::vector<std::string>{"find 2-2", "find 2-2"}));
  EXPECT_TRUE(log.Logged("Match Joining Timed Out... Researching for Match"));

  // The second search succeeds and the match comes together: the old time-out has no say.
  matchmaker->pending(ns::make<FakeMatch>(std::vector<std::string>{"9"}, 0), std::nullopt);
  pump();
  // Longer than a whole joining limit, so a time-out left from either match would have fired by
  // now.
  advance(25);
  EXPECT_EQ(transport().state(), NetGameCenter::kInMatch);
}

TEST_F(NetGameCenterTest, AJoiningTimeOutWithNoStoredRequestFailsAndDisconnects) {
  NetGameConfig config;
  // A search through the matchmaking screen leaves no automatic request to repeat. When joining
  // times out there is thus nothing to search with, and the transport reports the failure and goes
  // idle.
  Net::StartMatchMaking(&config);
  auto* screen = dynamic_cast<gk::MatchmakerViewController*>(game->modalViewController());
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Net::IsSearchingForPlayers());
  auto match = ns::make<FakeMatch>(std::vector<std::string>{"9"}, 1);
  matchmaker->pending(match, std::nullopt);
  pump();
  EXPECT_EQ(game->modalViewController(), nullptr);
  EXPECT_EQ(transport().state(), NetGameCenter::kJoining);
  advance(20.5);
  EXPECT_EQ(transport().state(), NetGameCenter::kIdle);
  EXPECT_TRUE(match->left);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"MatchRequestSucceeded", "MatchRequestFailed Match joining timed out",
                                      "MatchDisconnected"}));
}

// A search's answer counts only while that search is wanted: one that comes after the search was
// cancelled, or while a match is already held, is left and changes nothing.
TEST_F(NetGameCenterTest, AMatchFoundOutsideASearchIsLeftAndChangesNothing) {
  NetGameConfig config;
  Net::RequestAutoMatch(&config);
  // Copies the completion while the search is running, so that the test can still answer it after
  // the cancel, as a slow matchmaker might.
  gk::Matchmaker::MatchCompletion cancelled = matchmaker->pending;
  Net::DisconnectMatchAndMatchMaking();
  auto stray = ns::make<FakeMatch>(std::vector<std::string>{"9"}, 0);
  cancelled(stray, std::nullopt);
  cancelled(nullptr, ns::Error{gk::kErrorDomain, 3, "Nobody is around."});
  pump();
  // The one entry comes from the explicit disconnect above. Neither the late match nor the late
  // error adds anything.
  EXPECT_EQ(journal, std::vector<std::string>{"MatchDisconnected"});
  EXPECT_EQ(transport().state(), NetGameCenter::kIdle);
  EXPECT_EQ(transport().match(), nullptr);
  EXPECT_TRUE(stray->left);
  EXPECT_EQ(stray->delegate(), nullptr);
  // Long enough for both the 3 s heartbeat and the 20 s joining limit to have come round.
  advance(30.0);  // nothing was scheduled for it
  EXPECT_TRUE(stray->sent.empty());

  ns::Ref<FakeMatch> held = joinMatch("9", 0);
  journal.clear();
  auto second = ns::make<FakeMatch>(std::vector<std::string>{"8"}, 0);
  // foundMatch acts at once, without the run loop, so the checks follow with no pump. The second
  // match has to be left as well as ignored, or its player would go on waiting in it.
  transport().foundMatch(second, std::nullopt);
  transport().foundMatch(nullptr, ns::Error{gk::kErrorDomain, 3, "Late."});
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(transport().state(), NetGameCenter::kInMatch);
  EXPECT_EQ(transport().match(), held.get());
  EXPECT_FALSE(held->left);
  EXPECT_TRUE(second->left);
}

TEST_F(NetGameCenterTest, AnInvitationsScreenStillMakesItsMatch) {
  Net::BindInviteHandler();
  matchmaker->deliverInvitation(gk::Invite{"G:inviter"}, std::nullopt);
  pump();
  ASSERT_NE(dynamic_cast<gk::MatchmakerViewController*>(game->modalViewController()), nullptr);
  // The state is still kIdle here, as it is for a stray match. What makes the coming match welcome
  // is the open invitation screen, so the state alone cannot decide whether to accept one.
  EXPECT_EQ(transport().state(), NetGameCenter::kIdle);
  journal.clear();
  auto invited = ns::make<FakeMatch>(std::vector<std::string>{"G:inviter"}, 0);
  matchmaker->pending(invited, std::nullopt);
  pump();
  EXPECT_EQ(journal, (std::vector<std::string>{"MatchRequestSucceeded", "PlayerConnected G:inviter",
                                               "MatchReady", "ReceivedPlayerInfo"}));
  EXPECT_EQ(transport().state(), NetGameCenter::kInMatch);
  EXPECT_FALSE(invited->left);
}

// Reports a match made before it was dropped reach the transport after a rematch: they are dropped
// instead of acting on the new match.
TEST_F(NetGameCenterTest, ReportsOfADroppedMatchDoNotReachTheNextOne) {
  const ns::Error lost{gk::kErrorDomain, 3, "Connection lost."};
  // One entry for each kind of report a match can make. Each is queued under the old match and has
  // to be recognised as stale when it finally runs.
  const std::vector<std::function<void(NetGameCenter&, FakeMatch&)>> reports = {
      [](NetGameCenter& t, FakeMatch& m) {
        t.matchPlayerDidChangeState(m, "9", gk::PlayerConnectionState::Disconnected);
      },
      [](NetGameCenter& t, FakeMatch& m) { t.matchDidReceiveData(m, ns::Data(kHeartBeat), "9"); },
      [&](NetGameCenter& t, FakeMatch& m) { t.matchConnectionWithPlayerFailed(m, "9", lost); },
      [&](NetGameCenter& t, FakeMatch& m) { t.matchDidFailWithError(m, lost); },
  };
  NetGameConfig config;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    ns::Ref<FakeMatch> dropped = joinMatch("9", 0);
    reports[i](transport(), *dropped);  // queued for the main run loop
    Net::DisconnectMatchAndMatchMaking();
    Net::RequestAutoMatch(&config);
    auto next = ns::make<FakeMatch>(std::vector<std::string>{"8"}, 0);
    // Handed over directly and not through the matchmaker's completion, so that the new match is
    // already held when the old report comes off the queue.
    transport().foundMatch(next, std::nullopt);
    // Cleared before the pump, so the journal shows what the queue alone produces. The
    // "ReceivedPlayerInfo" expected below is the new match's own player look-up.
    journal.clear();
    pump();
    EXPECT_EQ(journal, std::vector<std::string>{"ReceivedPlayerInfo"}) << "report " << i;
    EXPECT_EQ(transport().state(), NetGameCenter::kInMatch) << "report " << i;
    EXPECT_FALSE(next->left) << "report " << i;
    // In the heartbeat case, a stale packet taken for a current one would show up here as an
    // acknowledgement sent to player 8.
    EXPECT_TRUE(next->sent.empty()) << "report " << i;
    Net::DisconnectMatchAndMatchMaking();
  }

  // Nor do they stop the search that follows.
  ns::Ref<FakeMatch> dropped = joinMatch("9", 0);
  transport().matchPlayerDidChangeState(*dropped, "9", gk::PlayerConnectionState::Disconnected);
  Net::DisconnectMatchAndMatchMaking();
  Net::RequestAutoMatch(&config);
  // Both journals must stay empty through the pump: a stale disconnect that got through would
  // cancel the search or tell the handlers.
  matchmaker->journal.clear();
  journal.clear();
  pump();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(matchmaker->journal.empty());
  EXPECT_EQ(transport().state(), NetGameCenter::kSearching);
}

TEST_F(NetGameCenterTest, ARematchSoonAfterADisconnectRunsOneHeartbeatLoop) {
  // From 100 s on the clock: the first match is dropped at 101, the second joined at 101.5. Its
  // heartbeats are due at 104.5 and 107.5. A loop surviving from the first match would tick at
  // 103, 106 and 109 and send extra ones.
  auto [first, second] = rematch(0, 1.0, 0.5);
  // A repeated "connected" report for the same match starts no second loop either.
  transport().matchPlayerDidChangeState(*second, "8", gk::PlayerConnectionState::Connected);
  pump();
  advance(8.0);  // heartbeats 3 s and 6 s after the rematch
  EXPECT_TRUE(first->sent.empty());
  EXPECT_EQ(second->sent, (std::vector<std::vector<uint8_t>>{kHeartBeat, kHeartBeat}));
}

TEST_F(NetGameCenterTest, AJoiningTimeOutBelongsToTheMatchItWasSetFor) {
  // The first match is joined at 100 s and its limit ends at 120; the second is joined at 110 and
  // has until 130. The checks fall at 122, between the two limits, and at 131, after both.
  auto [first, second] = rematch(1, 5.0, 5.0);
  advance(12.0);  // the first match's 20 s have passed, the second's not
  EXPECT_EQ(transport().state(), NetGameCenter::kJoining);
  EXPECT_FALSE(second->left);
  advance(9.0);
  EXPECT_EQ(transport().state(), NetGameCenter::kSearching);
  EXPECT_TRUE(second->left);
}

TEST_F(NetGameCenterTest, CancellingTheMatchmakingScreenOnlyClosesIt) {
  NetGameConfig config;
  Net::StartMatchMaking(&config);
  auto* screen = dynamic_cast<gk::MatchmakerViewController*>(game->modalViewController());
  ASSERT_NE(screen, nullptr);
  screen->cancel();
  pump();
  EXPECT_EQ(game->modalViewController(), nullptr);
  // Closing the screen does not end the search state, and no handler is told; in the other tests
  // it is DisconnectMatchAndMatchMaking that returns the transport to idle.
  EXPECT_EQ(transport().state(), NetGameCenter::kSearching);
  EXPECT_TRUE(journal.empty());
}

TEST_F(NetGameCenterTest, DisconnectWhenIdleStillTellsTheHandlers) {
  Net::DisconnectMatchAndMatchMaking();
  EXPECT_EQ(journal, std::vector<std::string>{"MatchDisconnected"});
  NetGameConfig config;
  Net::RequestAutoMatch(&config);
  Net::DisconnectMatchAndMatchMaking();
  EXPECT_EQ(matchmaker->journal.back(), "cancel");
  EXPECT_EQ(transport().state(), NetGameCenter::kIdle);
}

// Notes whether a screen is up over the game when asked to clear the way.
class ScreenWatchingHandler : public RecordingNetHandler {
 public:
  ScreenWatchingHandler(std::vector<std::string>* journal, ui::ViewController* game)
      : RecordingNetHandler(journal), journal_(journal), game_(game) {}
  // Records the state of the screen at the moment of the call, since looking afterwards could not
  // tell which came first, the dismissal or the notice.
  void DismissZuraDuzav() override {
    journal_->push_back(game_->modalViewController() == nullptr ? "DismissZuraDuzav, nothing shown"
                                                                : "DismissZuraDuzav, a screen shown");
  }

 private:
  std::vector<std::string>* journal_;
  ui::ViewController* game_;
};

TEST_F(NetGameCenterTest, AnInvitationClearsTheWayBeforeTheScreenAndListsTheInviterFirst) {
  // Both handlers write to the same journal, so leaving the fixture's one registered would mix its
  // entries with the watcher's.
  NetHandlerManager::RemoveHandler(&handler);
  ScreenWatchingHandler watcher(&journal, game.get());
  NetHandlerManager::AddHandler(&watcher);
  Net::BindInviteHandler();
  // Puts a screen in the way. The entry "nothing shown" then proves that the transport had taken
  // it down before it called the handlers.
  ASSERT_TRUE(game->presentModalViewController(ns::make<gk::LeaderboardViewController>(), false));

  matchmaker->deliverInvitation(gk::Invite{"G:inviter"}, std::vector<std::string>{"G:x", "G:y"});
  pump();
  EXPECT_EQ(journal, (std::vector<std::string>{"DismissZuraDuzav, nothing shown",
                                               "AcceptedInvite G:inviter G:x G:y"}));
  EXPECT_NE(dynamic_cast<gk::MatchmakerViewController*>(game->modalViewController()), nullptr);
  EXPECT_EQ(matchmaker->journal, std::vector<std::string>{"invite G:inviter"});
  EXPECT_EQ(Net::GetLocalPlayerID(), "10");

  // Players to invite alone open nothing.
  journal.clear();
  // Without an invite there is no match to open a screen for: the handlers get the list of
  // players, and DismissZuraDuzav is not called.
  matchmaker->deliverInvitation(std::nullopt, std::vector<std::string>{"G:z"});
  pump();
  EXPECT_EQ(journal, std::vector<std::string>{"AcceptedInvite G:z"});
  // The watcher is a local object and must be taken off the list before it goes out of scope, as
  // the fixture's destructor still runs the network shutdown after that.
  NetHandlerManager::RemoveHandler(&watcher);
}

TEST_F(NetGameCenterTest, HeartbeatsAreAnsweredAndEveryPacketReachesTheHandlers) {
  ns::Ref<FakeMatch> match = joinMatch("9", 0);
  journal.clear();
  // The first heartbeat goes out 3 s after the match is ready, not at the start.
  advance(3.0);
  ASSERT_EQ(match->sent.size(), 1u);
  EXPECT_EQ(match->sent[0], kHeartBeat);
  EXPECT_TRUE(log.Logged("Sending heartbeat"));

  receive(*match, kHeartBeat, "9");
  ASSERT_EQ(match->sent.size(), 2u);
  EXPECT_EQ(match->sent[1], kAck);
  receive(*match, kAck, "9");
  EXPECT_EQ(transport().lastAckedHeartBeatTime(), clock->now());
  // Entries read type/size and sender. Heartbeats and acknowledgements reach the handlers too,
  // although the transport has already dealt with them itself.
  EXPECT_EQ(journal, (std::vector<std::string>{"ReceivedData 1/8 from 9", "ReceivedData 2/8 from 9"}));
  EXPECT_TRUE(log.Logged("Received heartbeat"));
  EXPECT_TRUE(log.Logged("Received ack"));
}

TEST_F(NetGameCenterTest, MalformedPacketsAreDroppedAndEmptyOnesIgnored) {
  ns::Ref<FakeMatch> match = joinMatch("9", 0);
  journal.clear();
  receive(*match, {}, "9");
  // Seven bytes, one short of a header. It would read as a heartbeat if the type were looked at
  // before the length.
  receive(*match, {0, 0, 0, 0, 8, 0, 1}, "9");
  receive(*match, {0, 0, 0, 0, 0xB0, 0x29, 0xE9, 0x03}, "9");  // a type-1001 header claiming 10,672 bytes
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(match->sent.empty());  // no acknowledgement for a broken heartbeat
  // The same header as the refused packet, now with all its bytes: 0xB0, 0x29 is 0x29B0, or
  // 10,672, and 0xE9, 0x03 is 0x03E9, or 1001. The claimed size and the received length have to
  // agree.
  std::vector<uint8_t> big(10672, 0x5A);
  big[0] = big[1] = big[2] = big[3] = 0;
  big[4] = 0xB0, big[5] = 0x29, big[6] = 0xE9, big[7] = 0x03;
  receive(*match, big, "9");
  EXPECT_EQ(journal, std::vector<std::string>{"ReceivedData 1001/10672 from 9"});
}

TEST_F(NetGameCenterTest, StoppedAcknowledgementsTimeThePeerOutAtTheThirdLateTick) {
  ns::Ref<FakeMatch> match = joinMatch("9", 0);
  // Ten heartbeat intervals without an answer. The time-out starts to count from the first
  // acknowledgement, so a peer that has never sent one is not dropped by it.
  advance(30.0);  // no acknowledgement yet: nothing times out
  EXPECT_FALSE(log.Logged("Timing out"));
  receive(*match, kAck, "9");
  journal.clear();
  log.lines().clear();
  advance(8.9);  // the last acknowledgement is under 6 s old at two ticks, then older at the third
  EXPECT_FALSE(log.Logged("Timing out"));
  // The acknowledgement came at 130 s, with ticks every 3 s. Those at 133 and 136 are not late.
  // The one at 139 finds it 9 s old and counts 1, the one at 142 counts 2, and the one at 145
  // disconnects.
  advance(3.0);
  EXPECT_TRUE(log.Logged("Timing out... 1"));
  advance(3.0);
  EXPECT_TRUE(log.Logged("Timing out... 2"));
  EXPECT_EQ(transport().state(), NetGameCenter::kInMatch);
  advance(3.0);
  EXPECT_TRUE(log.Logged("Timed out, disconnecting"));
  EXPECT_EQ(transport().state(), NetGameCenter::kIdle);
  EXPECT_TRUE(match->left);
  EXPECT_EQ(journal, std::vector<std::string>{"MatchDisconnected"});
  const size_t sentAtEnd = match->sent.size();
  // Three more intervals pass; a heartbeat loop still running after the disconnect would have
  // added to the sent packets.
  advance(10.0);  // the chain has ended
  EXPECT_EQ(match->sent.size(), sentAtEnd);
}

TEST_F(NetGameCenterTest, EveryFailureOfAMatchEndsInMatchDisconnected) {
  struct Case {
    std::function<void(NetGameCenter&, FakeMatch&)> report;
    std::vector<std::string> expected;
  };
  const ns::Error lost{gk::kErrorDomain, 3, "Connection lost."};
  // The brackets hold the error's text and are empty for a plain disconnect. A failure of the
  // whole match names no player, so it is reported as MatchRequestFailed in place of
  // PlayerDisconnected. MatchDisconnected comes last in each case.
  const std::vector<Case> cases = {
      {[](NetGameCenter& t, FakeMatch& m) {
         t.matchPlayerDidChangeState(m, "9", gk::PlayerConnectionState::Disconnected);
       },
       {"PlayerDisconnected 9 []", "MatchDisconnected"}},
      {[&](NetGameCenter& t, FakeMatch& m) { t.matchConnectionWithPlayerFailed(m, "9", lost); },
       {"PlayerDisconnected 9 [Connection lost.]", "MatchDisconnected"}},
      {[&](NetGameCenter& t, FakeMatch& m) { t.matchDidFailWithError(m, lost); },
       {"MatchRequestFailed Connection lost.", "MatchDisconnected"}},
  };
  for (const Case& c : cases) {
    ns::Ref<FakeMatch> match = joinMatch("9", 0);
    journal.clear();
    c.report(transport(), *match);
    pump();
    EXPECT_EQ(journal, c.expected);
    EXPECT_EQ(transport().state(), NetGameCenter::kIdle);
    EXPECT_TRUE(match->left);
  }
}

TEST_F(NetGameCenterTest, FacadeRefusalsAndQuestions) {
  EXPECT_FALSE(Net::SendPacket(nullptr, true));
  NetPacketBase packet;
  packet.type = 1001;
  EXPECT_FALSE(Net::SendPacket(&packet, true));  // no match
  ns::Ref<FakeMatch> match = joinMatch("9", 0);
  // Less than the eight bytes of the header itself, so the packet is refused even though a match
  // is now held.
  packet.size = 4;
  EXPECT_FALSE(Net::SendPacket(&packet, true));
  packet.size = 8;
  EXPECT_TRUE(Net::SendPacket(&packet, false));
  // The packet goes out as it lies in memory, little-endian: type 1001 is 0x03E9 and is sent as
  // 0xE9, 0x03.
  EXPECT_EQ(match->sent.back(), (std::vector<uint8_t>{0, 0, 0, 0, 8, 0, 0xE9, 0x03}));

  VyrString alias = "unchanged";
  // The alias is known because the transport looked up the other player's details on joining.
  Net::GetPlayerAlias("9", &alias);
  EXPECT_EQ(alias, "alias of 9");
  matchmaker->activity = 3;
  std::pair<int, void*> answer{-1, nullptr};
  // The callback captures nothing and reaches `answer` through the user pointer. It has run by the
  // time the call returns, so no pump is needed and the local pair is still alive.
  Net::GetNumPlayersSearching(
      [](int count, void* user) { static_cast<std::pair<int, void*>*>(user)->first = count; }, &answer);
  EXPECT_EQ(answer.first, 3);
}

}  // namespace
