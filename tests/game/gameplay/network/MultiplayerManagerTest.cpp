// The head-to-head match manager: its network events as a table, the players' order from the
// shared seed on both sides of a loopback match, the seed's steps, the per-player flags, and what
// it ignores (other packet types, strangers, a player too many, aliases for players since replaced).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/IPhoneApp/net/NetPacketBuffer.h"
#include "game/frontend/multiplayer/MultiplayerManager.h"
#include "game/frontend/multiplayer/SeedPacket.h"
#include "game/gameplay/network/GoalCorrectionPacket.h"
#include "game/gameplay/network/KickTimedOutPacket.h"
#include "tests/game/gameplay/network/LoopbackMatch.h"
#include "tests/game/gameplay/network/PacketTestValues.h"

namespace {

// Two managers, "B" on side 0 and "A" on side 1, each of two players.
class MatchPair : public ::testing::Test {
 protected:
  // Attaches both managers up front, since Connect calls each handler directly. The managers live
  // behind unique_ptr, so the raw pointers handed to the match stay valid for the whole test.
  MatchPair() {
    for (int side = 0; side < 2; ++side) {
      managers[side] = std::make_unique<MultiplayerManager>(match.MakeConnection(side));
      managers[side]->SetNumPlayers(2);
      match.Attach(side, managers[side].get());
    }
  }
  MultiplayerManager& B() { return *managers[0]; }
  MultiplayerManager& A() { return *managers[1]; }

  // Must stay declared before the managers: members are destroyed in reverse order, and the
  // connections the managers own refer to this match.
  LoopbackMatch match{"B", "A"};
  std::unique_ptr<MultiplayerManager> managers[2];
};

TEST_F(MatchPair, TheHostSendsTheSeedAndBothOrderThePlayersAlike) {
  match.Connect();
  // Connect has already pumped the queue, so a single entry means that the host sent the seed once
  // and the guest sent nothing back.
  ASSERT_EQ(match.SentLog().size(), 1u);
  EXPECT_EQ(match.SentLog()[0].from, 1);  // "A" < "B": A hosts
  EXPECT_TRUE(match.SentLog()[0].reliable);
  EXPECT_EQ(match.SentLog()[0].wire.size(), 12u);
  EXPECT_GE(A().GetSeed(), 0);
  EXPECT_LT(A().GetSeed(), MultiplayerManager::kSeedRange);
  EXPECT_EQ(B().GetSeed(), A().GetSeed());
  for (MultiplayerManager* manager : {&A(), &B()}) {
    EXPECT_TRUE(manager->IsGamePrepared());
    EXPECT_FALSE(manager->IsMatchLost());
  }
  EXPECT_EQ(A().GetPlayerID(0), B().GetPlayerID(0));
  EXPECT_EQ(A().GetPlayerID(1), B().GetPlayerID(1));
  EXPECT_NE(A().GetPlayerID(0), A().GetPlayerID(1));
  // The shared order may put either player first, so each side finds itself through its local
  // index and not through a fixed slot.
  EXPECT_EQ(A().GetPlayerID(A().GetLocalPlayerIndex()), "A");
  EXPECT_EQ(B().GetPlayerID(B().GetLocalPlayerIndex()), "B");
  EXPECT_EQ(A().GetPlayerAlias(A().GetLocalPlayerIndex()), "Alias A");
  // A's index is used on B's manager on purpose: one index must mean the same player on both
  // sides.
  EXPECT_EQ(B().GetPlayerAlias(A().GetLocalPlayerIndex()), "Alias A");

  // Every kick steps the seed by 20 on both sides.
  const int seed = A().GetSeed();
  for (int kick = 1; kick <= 3; ++kick) {
    // Each call advances the seed, so both sides must call it equally often to stay in step. From
    // a seed of 7 the three kicks would give 27, 47 and 67.
    EXPECT_EQ(A().GetNextSyncronisedRandomSeed(), seed + 20 * kick);
    EXPECT_EQ(B().GetNextSyncronisedRandomSeed(), seed + 20 * kick);
  }
}

// The order depends only on the seed and the set of ids, not on who connected first.
TEST(MultiplayerManagerTest, TheOrderFollowsTheSeedWhateverTheConnectionOrder) {
  for (const int seed : {0, 1, 7, 35423422}) {
    std::string orders[2];
    for (int side = 0; side < 2; ++side) {
      // The first pass plays as "B" and meets "A", the second the other way round. The local id is
      // entered first, so the two passes start from opposite lists and match only if the ordering
      // ignores arrival.
      LoopbackMatch match(side == 0 ? "B" : "A", side == 0 ? "A" : "B");
      MultiplayerManager manager(match.MakeConnection(0));
      manager.SetNumPlayers(2);
      manager.MatchRequestSucceeded();
      manager.PlayerConnected(match.Id(1).c_str());
      SeedPacket packet;
      packet.seed = seed;
      match.Attach(0, &manager);
      // Injecting the seed fixes its value, where a full Connect would leave the host to pick one.
      match.Inject(0, packet.ToWire());
      match.Pump();
      ASSERT_TRUE(manager.IsGamePrepared());
      // Joins the two ids into "AB" or "BA", so one comparison covers the whole order.
      orders[side] = std::string(manager.GetPlayerID(0).c_str()) + manager.GetPlayerID(1).c_str();
    }
    EXPECT_EQ(orders[0], orders[1]) << seed;
  }
}

TEST_F(MatchPair, ATimedOutNoticeSetsBothFlagsAndReadingThePacketClearsThem) {
  match.Connect();
  // The index of "A" follows from the seed, so it can only be looked up once the game is prepared.
  const int a = B().GetPlayerIDFromGameCenterID("A");
  ASSERT_GE(a, 0);
  match.Inject(0, KickTimedOutPacket::ToWire());
  match.Pump();
  EXPECT_TRUE(B().HasPlayerPacket(a));
  // The returned packet is not needed here; the call is made because it clears the received flag
  // and the time-out flag together.
  B().GetPlayerPacket(a);
  EXPECT_FALSE(B().HasPlayerPacket(a));
  EXPECT_FALSE(B().GetPlayerKickTimedOut(a));

  // The read above cleared both flags, so a second notice is needed to look at them in the other
  // order.
  match.Inject(0, KickTimedOutPacket::ToWire());
  match.Pump();
  // Asking for the time-out uses up the received flag but keeps the time-out itself, as the next
  // two lines show. A caller that wants both answers must therefore ask HasPlayerPacket first.
  EXPECT_TRUE(B().GetPlayerKickTimedOut(a));
  EXPECT_FALSE(B().HasPlayerPacket(a));  // the received flag is read with the time-out
  EXPECT_TRUE(B().GetPlayerKickTimedOut(a));

  // A kick arrives and is kept for player A.
  A().BroadcastLocalKickPacket(DistinctKickPacket());
  // The broadcast only queues the bytes; B has no packet until this pump delivers them.
  match.Pump();
  // Must come before GetPlayerPacket, which clears the flag.
  EXPECT_TRUE(B().HasPlayerPacket(a));
  EXPECT_EQ(B().GetPlayerPacket(a).ToWire(), DistinctKickPacket().ToWire());
  EXPECT_FALSE(B().HasPlayerPacket(a));
}

TEST_F(MatchPair, OtherTypesStrangersAndBrokenPacketsChangeNothing) {
  match.Connect();
  const int a = B().GetPlayerIDFromGameCenterID("A");
  const int seed = B().GetSeed();
  const std::string order = std::string(B().GetPlayerID(0).c_str()) + B().GetPlayerID(1).c_str();

  GoalCorrectionPacket goal;
  std::vector<uint8_t> short_kick = DistinctKickPacket().ToWire();
  short_kick.resize(100);
  // Bytes 4 and 5 hold the size, low byte first, so 100 and 0 agree with the shortened length.
  // Without this the loopback would drop the packet itself and B's manager would not see it.
  short_kick[4] = 100;
  short_kick[5] = 0;
  for (const std::vector<uint8_t>& wire : {goal.ToWire(), short_kick}) {
    match.Inject(0, wire);
    match.Pump();
    EXPECT_FALSE(B().HasPlayerPacket(a));
  }

  // From an id that is not a player: a kick, a notice, a seed.
  SeedPacket other_seed;
  // Differs from the current seed, so accepting it by mistake would show in GetSeed below.
  other_seed.seed = seed + 1;
  for (const std::vector<uint8_t>& wire :
       {DistinctKickPacket().ToWire(), KickTimedOutPacket::ToWire(), other_seed.ToWire()}) {
    const auto packet = NetPacketBuffer::FromWire(wire.data(), wire.size());
    // Calls the manager directly, because Inject names the other side as the sender and cannot
    // play a stranger.
    B().ReceivedData(packet->Packet(), "C");
    B().ReceivedData(packet->Packet(), "");
  }
  EXPECT_FALSE(B().HasPlayerPacket(0));
  EXPECT_FALSE(B().HasPlayerPacket(1));
  EXPECT_EQ(B().GetSeed(), seed);
  EXPECT_EQ(std::string(B().GetPlayerID(0).c_str()) + B().GetPlayerID(1).c_str(), order);
  // Nothing is checked after this call: the test passes if a null packet with a known sender
  // simply returns.
  B().ReceivedData(nullptr, "A");
}

// One row of the event table: whether the game is prepared before the event, the event itself, and
// the state expected afterwards. The connected count includes the local player.
struct EventCase {
  const char* name;
  bool prepared_before;
  std::function<void(MultiplayerManager&)> event;
  int connected;
  bool prepared;
  bool lost;
  int auto_matches;
};

TEST(MultiplayerManagerTest, NetworkEvents) {
  // Each row starts with a count of 2, the local "B" and "A". A player lost before preparation
  // brings the count to 1 and starts one new auto-match; lost after it, the match is lost and no
  // request is made. On the guest, MatchReady prepares nothing, because "A" has the smaller id and
  // hosts.
  const EventCase cases[] = {
      {"MatchRequestSucceeded", false, [](MultiplayerManager& m) { m.MatchRequestSucceeded(); }, 1, false,
       false, 0},
      {"MatchRequestFailed", false, [](MultiplayerManager& m) { m.MatchRequestFailed("no"); }, 1, false,
       false, 0},
      {"MatchDisconnected", true, [](MultiplayerManager& m) { m.MatchDisconnected(); }, 1, false, true, 0},
      {"PlayerDisconnected before preparation", false,
       [](MultiplayerManager& m) { m.PlayerDisconnected("A", ""); }, 1, false, false, 1},
      {"PlayerDisconnected after preparation", true,
       [](MultiplayerManager& m) { m.PlayerDisconnected("A", "gone"); }, 1, false, true, 0},
      {"PlayerConnected beyond the player count", false,
       [](MultiplayerManager& m) { m.PlayerConnected("C"); }, 2, false, false, 0},
      {"MatchReady on the guest", false, [](MultiplayerManager& m) { m.MatchReady(); }, 2, false, false, 0},
  };
  for (const EventCase& c : cases) {
    // A fresh match and manager for each row keep the request counts and flags of one event out of
    // the next.
    LoopbackMatch match("B", "A");
    MultiplayerManager manager(match.MakeConnection(0));
    manager.SetNumPlayers(2);
    manager.MatchRequestSucceeded();
    manager.PlayerConnected("A");
    // Prepares the game directly, with no seed packet involved.
    if (c.prepared_before) manager.PrepareGame();
    c.event(manager);
    EXPECT_EQ(manager.GetConnectedCount(), c.connected) << c.name;
    EXPECT_EQ(manager.IsGamePrepared(), c.prepared) << c.name;
    EXPECT_EQ(manager.IsMatchLost(), c.lost) << c.name;
    EXPECT_EQ(match.RequestsOf(0).auto_match, c.auto_matches) << c.name;
    if (c.auto_matches > 0) {
      // The replacement search asks for the full match size of 2, not for the one missing player.
      EXPECT_EQ(match.RequestsOf(0).last_config.minPlayers, 2) << c.name;
      EXPECT_EQ(match.RequestsOf(0).last_config.maxPlayers, 2) << c.name;
    }
    EXPECT_GE(manager.GetPlayerIDFromGameCenterID("B"), 0) << c.name;
    // "C" must stay unknown even in the row where it tries to join a full match.
    EXPECT_EQ(manager.GetPlayerIDFromGameCenterID("C"), -1) << c.name;
  }
}

TEST(MultiplayerManagerTest, ASucceededRequestPutsTheLocalIdFirstAndResetsTheCount) {
  LoopbackMatch match("B", "A");
  MultiplayerManager manager(match.MakeConnection(0));
  manager.SetNumPlayers(2);
  // This event and the next come before the successful request, so the reset is tried on a manager
  // that has already heard something and not on a new one.
  manager.MatchDisconnected();
  manager.PlayerConnected("A");
  manager.MatchRequestSucceeded();
  EXPECT_EQ(manager.GetPlayerID(0), "B");
  EXPECT_EQ(manager.GetConnectedCount(), 1);
  EXPECT_FALSE(manager.IsMatchLost());
}

TEST(MultiplayerManagerTest, SetNumPlayersMakesFreshArraysAndDropsLateAliases) {
  LoopbackMatch match("B", "A");
  MultiplayerManager manager(match.MakeConnection(0));
  match.Attach(0, &manager);
  EXPECT_EQ(manager.GetNumPlayers(), 1);
  manager.SetNumPlayers(2);
  manager.MatchRequestSucceeded();
  manager.PlayerConnected("A");
  manager.PrepareGame();  // asks for aliases, answered at the next pump
  // Fills slot 1 so that the second SetNumPlayers has a packet and a flag to clear.
  manager.SetPlayerPacket(1, DistinctKickPacket());

  // The count stays at 2, yet the arrays must still be replaced; skipping the work for an equal
  // count would keep the old ids and the packet.
  manager.SetNumPlayers(2);
  // The alias answers asked for by PrepareGame arrive only now, after the reset, and must not land
  // in the new arrays.
  match.Pump();
  EXPECT_EQ(manager.GetNumPlayers(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(manager.GetPlayerID(i), "") << i;
    EXPECT_EQ(manager.GetPlayerAlias(i), "") << i;
    // The flags are checked before GetPlayerPacket, which would clear them and hide a leftover.
    EXPECT_FALSE(manager.HasPlayerPacket(i)) << i;
    EXPECT_FALSE(manager.GetPlayerKickTimedOut(i)) << i;
    EXPECT_EQ(manager.GetPlayerPacket(i).ToWire(), KickNetworkPacket().ToWire()) << i;
  }
  // Indices beyond the players are refused.
  manager.SetPlayerPacket(2, DistinctKickPacket());
  EXPECT_FALSE(manager.HasPlayerPacket(2));
  EXPECT_EQ(manager.GetPlayerID(5), "");
}

TEST(MultiplayerManagerTest, AliasesArrivingAfterTheManagerIsGoneAreDropped) {
  // Declared outside the inner block so that the queued answers outlive the manager.
  LoopbackMatch match("B", "A");
  {
    MultiplayerManager manager(match.MakeConnection(0));
    manager.SetNumPlayers(2);
    manager.MatchRequestSucceeded();
    manager.PlayerConnected("A");
    manager.PrepareGame();
  }
  // The answers still come; under AddressSanitizer a write into the gone manager would fail here.
  match.Pump();
  // One answer for each of the two players. The count proves that the callbacks really ran after
  // the manager's end and were not just left in the queue.
  EXPECT_EQ(match.AliasAnswers(), 2);
}

TEST(MultiplayerManagerTest, MatchmakingAsksForExactlyThePlayerCountAndInvitesMakeTwo) {
  LoopbackMatch match("B", "A");
  MultiplayerManager manager(match.MakeConnection(0));
  // Three differs from the two players an invite sets, so the last check cannot pass on an
  // unchanged count.
  manager.SetNumPlayers(3);
  manager.StartMatchMaking();
  EXPECT_EQ(match.RequestsOf(0).matchmaking, 1);
  EXPECT_EQ(match.RequestsOf(0).last_config.minPlayers, 3);
  EXPECT_EQ(match.RequestsOf(0).last_config.maxPlayers, 3);
  EXPECT_FALSE(manager.IsGamePrepared());
  manager.Disconnect();
  EXPECT_EQ(match.RequestsOf(0).disconnects, 1);

  VyrVector<VyrString> ids(-1);
  manager.AcceptedInvite(ids);
  EXPECT_TRUE(manager.IsOnline());
  EXPECT_EQ(manager.GetNumPlayers(), 2);
}

TEST(MultiplayerManagerTest, TheSearcherHasItsGroupsAndStaysIdleUntilStarted) {
  LoopbackMatch match("B", "A");
  MultiplayerManager manager(match.MakeConnection(0));
  MultiplayerMatchSearcher& searcher = manager.GetMatchSearcher();
  EXPECT_EQ(searcher.GetGroups(), (std::vector<int>{11111, 22222, 33333, 0}));
  EXPECT_FALSE(searcher.IsActive());
  // Neither a long tick nor a failed request may wake a searcher that was not started: the timer
  // stays at kIdle and no request goes out.
  searcher.Tick(100.0f);
  manager.MatchRequestFailed("no");
  EXPECT_EQ(searcher.GetRetryTimer(), MultiplayerMatchSearcher::kIdle);
  EXPECT_EQ(match.RequestsOf(0).auto_match, 0);

  // Started: group by group, a cancel when a group runs out, a retry 2 s after the failure.
  searcher.Start();
  EXPECT_EQ(searcher.GetPlayerGroup(), 11111);
  EXPECT_EQ(match.RequestsOf(0).auto_match, 1);
  searcher.AddCriteria(44444);
  // The list already had four groups before AddCriteria, so the new one was not added while the
  // search was running.
  EXPECT_EQ(searcher.GetGroups().size(), 4u);
  // After 10.5 seconds the first group has run out. The searcher cancels through Disconnect and
  // moves to index 1, but the next request waits for the failure notice.
  searcher.Tick(10.5f);
  EXPECT_EQ(match.RequestsOf(0).disconnects, 1);
  EXPECT_EQ(searcher.GetGroupIndex(), 1);
  manager.MatchRequestFailed("cancelled");
  searcher.Tick(1.0f);
  EXPECT_EQ(match.RequestsOf(0).auto_match, 1);
  // 1.0 + 1.5 = 2.5 seconds have now passed since the failure, so the second request goes out,
  // this time for group 22222.
  searcher.Tick(1.5f);
  EXPECT_EQ(match.RequestsOf(0).auto_match, 2);
  EXPECT_EQ(searcher.GetPlayerGroup(), 22222);
  manager.MatchRequestSucceeded();
  EXPECT_FALSE(searcher.IsActive());
  // Success also rewinds the index to the first group.
  EXPECT_EQ(searcher.GetGroupIndex(), 0);
}

}  // namespace
