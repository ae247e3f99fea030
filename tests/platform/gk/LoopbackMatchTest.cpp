// Two loopback searches on one port find each other and make a working match; refusals, departures,
// the activity probe and player lookups.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/gk/HelloFrame.h"
#include "platform/gk/LocalPlayer.h"
#include "platform/gk/LoopbackMatchmaker.h"
#include "platform/gk/LoopbackSearch.h"
#include "tests/platform/gk/FreePort.h"
#include "tests/support/RunLoopPump.h"

namespace {

using test_support::pumpMainRunLoopUntil;

// Runs real searches against each other, or against a hand-made socket peer, on a free loopback
// port, all within one process and on the main run loop. Nothing is answered inside a call:
// handlers store their result in locals such as this one, and the test pumps the loop until the
// result is there. A finished search hands over a match, whose later events go to a delegate.
// Matchmaker tests add the rules around a search: cancelling it, probing for it and looking up the
// players it met.
struct SearchOutcome {
  bool done = false;
  ns::Ref<gk::LoopbackMatch> match;
  std::optional<ns::Error> error;
};

// The handler keeps the raw outcome pointer, so the outcome must outlive the search. The tests
// declare it before the search, which destroys it afterwards.
ns::Ref<gk::LoopbackSearch> StartSearch(int port, gk::Player player, SearchOutcome* outcome) {
  auto search = ns::make<gk::LoopbackSearch>(
      port, std::move(player), [outcome](ns::Ref<gk::LoopbackMatch> match, std::optional<ns::Error> error) {
        outcome->done = true;
        outcome->match = std::move(match);
        outcome->error = std::move(error);
      });
  search->start();
  return search;
}

// Records what a match reports.
class MatchRecorder : public gk::MatchDelegate {
 public:
  // Entries read "sender:payload", so one comparison checks both who sent the data and what
  // arrived, as in "9:early".
  void matchDidReceiveData(gk::Match&, const ns::Data& data, const std::string& playerID) override {
    received.push_back(playerID + ":" + data.text());
  }
  // The state is stored as its number: "9:2" is what the remaining side records when player 9
  // leaves.
  void matchPlayerDidChangeState(gk::Match&, const std::string& playerID,
                                 gk::PlayerConnectionState state) override {
    states.push_back(playerID + ":" + std::to_string(static_cast<int>(state)));
  }
  void matchConnectionWithPlayerFailed(gk::Match&, const std::string& playerID, const ns::Error&) override {
    failures.push_back(playerID);
  }
  std::vector<std::string> received, states, failures;
};

TEST(LoopbackMatchTest, TwoSearchesPairAndExchangeFramesUntilOneLeaves) {
  const int port = gk_test::FreePort();
  SearchOutcome hostSide, guestSide;
  auto first = StartSearch(port, {"10", "Ten"}, &hostSide);
  auto second = StartSearch(port, {"9", "Nine"}, &guestSide);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return hostSide.done && guestSide.done; }));
  ASSERT_TRUE(hostSide.match && guestSide.match);
  EXPECT_EQ(hostSide.match->remotePlayer(), (gk::Player{"9", "Nine"}));
  EXPECT_EQ(guestSide.match->remotePlayer(), (gk::Player{"10", "Ten"}));
  EXPECT_EQ(hostSide.match->playerIDs(), std::vector<std::string>{"9"});
  EXPECT_EQ(hostSide.match->expectedPlayerCount(), 0);

  // Data sent before the far side has a delegate waits for it.
  ns::Error error;
  // One direction sends Reliable and the other Unreliable; both must arrive.
  ASSERT_TRUE(guestSide.match->sendDataToAllPlayers(ns::Data::fromString("early"),
                                                    gk::MatchSendDataMode::Reliable, &error));
  MatchRecorder host, guest;
  hostSide.match->setDelegate(&host);
  guestSide.match->setDelegate(&guest);
  ASSERT_TRUE(hostSide.match->sendDataToAllPlayers(ns::Data::fromString("ping"),
                                                   gk::MatchSendDataMode::Unreliable, &error));
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !host.received.empty() && !guest.received.empty(); }));
  EXPECT_EQ(host.received, std::vector<std::string>{"9:early"});
  EXPECT_EQ(guest.received, std::vector<std::string>{"10:ping"});

  guestSide.match->disconnect();
  // After leaving, a send must return false and fill in the error, not drop the data silently.
  EXPECT_FALSE(guestSide.match->sendDataToAllPlayers(ns::Data::fromString("late"),
                                                     gk::MatchSendDataMode::Reliable, &error));
  EXPECT_EQ(error.domain, gk::kErrorDomain);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !host.states.empty(); }));
  EXPECT_EQ(host.states, std::vector<std::string>{"9:2"});
  // Checked only once the far side has seen the departure, so the loop has run and a report to the
  // leaving side would have had time to show.
  EXPECT_TRUE(guest.states.empty());  // leaving on purpose reports nothing
}

TEST(LoopbackMatchTest, SearchesRefuseAPeerWithTheSameIdentifier) {
  const int port = gk_test::FreePort();
  SearchOutcome a, b;
  auto first = StartSearch(port, {"same", "A"}, &a);
  auto second = StartSearch(port, {"same", "B"}, &b);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return a.done && b.done; }));
  // Both sides must end with an error. Neither may be left searching or holding half a match.
  EXPECT_FALSE(a.match);
  EXPECT_FALSE(b.match);
  ASSERT_TRUE(a.error);
  EXPECT_EQ(a.error->domain, gk::kErrorDomain);
}

TEST(LoopbackMatchTest, APeerWritingOutOfFrameFailsTheConnection) {
  const int port = gk_test::FreePort();
  SearchOutcome listener;
  auto search = StartSearch(port, {"1", "A"}, &listener);
  // A hand-made peer: a valid hello, one good frame, then a length no frame may have.
  gk::UniqueDescriptor peer(::socket(AF_INET, SOCK_STREAM, 0));
  const sockaddr_in address = gk::LoopbackAddress(port);
  // This succeeds before the loop has run, because start() is already listening and the system
  // completes the connection without an accept.
  ASSERT_EQ(::connect(peer.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  std::vector<uint8_t> hello = gk::HelloFrame::encode({"2", "B"});
  std::vector<uint8_t> bytes = *gk::FrameDecoder::encode(hello.data(), hello.size());
  // Lengths are little-endian: 2, 0, 0, 0 announces the two bytes "ok", while FF FF FF 7F reads as
  // 2147483647, far over the frame limit.
  const uint8_t good[] = {2, 0, 0, 0, 'o', 'k', 0xFF, 0xFF, 0xFF, 0x7F};
  bytes.insert(bytes.end(), std::begin(good), std::end(good));
  // Hello, frame and bad length go out in one send and may be read together, so whatever follows
  // the hello has to reach the match and not be lost with the search.
  ASSERT_EQ(::send(peer.get(), bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return listener.done; }));
  ASSERT_TRUE(listener.match);

  MatchRecorder recorder;
  listener.match->setDelegate(&recorder);
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return !recorder.failures.empty(); }));
  // The good frame ahead of the break is still delivered. The break itself is reported once, as a
  // failure, and not also as a change of state.
  EXPECT_EQ(recorder.received, std::vector<std::string>{"2:ok"});
  EXPECT_EQ(recorder.failures, std::vector<std::string>{"2"});
  EXPECT_TRUE(recorder.states.empty());
  ns::Error error;
  EXPECT_FALSE(listener.match->sendDataToAllPlayers(ns::Data::fromString("x"),
                                                    gk::MatchSendDataMode::Reliable, &error));
}

TEST(LoopbackMatchmakerTest, WithoutAPortOrSignInSearchesFailLater) {
  // Port 0 means that no port is configured; the search still answers through its handler, with an
  // error and no match.
  gk::LoopbackMatchmaker unconfigured(0);
  SearchOutcome outcome;
  unconfigured.findMatchForRequest({}, [&](ns::Ref<gk::Match> match, std::optional<ns::Error> error) {
    outcome.done = true;
    outcome.error = error;
    EXPECT_FALSE(match);
  });
  EXPECT_FALSE(outcome.done);  // never inside the call
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return outcome.done; }));
  ASSERT_TRUE(outcome.error);

  gk::LoopbackMatchmaker fourPlayers(gk_test::FreePort());
  SearchOutcome refused;
  // Here the port is usable and the request itself is refused, as a loopback match joins two
  // players and this asks for four.
  fourPlayers.findMatchForRequest({4, 4}, [&](ns::Ref<gk::Match>, std::optional<ns::Error> error) {
    refused.done = true;
    refused.error = error;
  });
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return refused.done; }));
  EXPECT_TRUE(refused.error);
}

TEST(LoopbackMatchmakerTest, ActivityShowsASearcherAndCancelEndsItQuietly) {
  const int port = gk_test::FreePort();
  gk::LoopbackMatchmaker matchmaker(port);
  // Pumps until the answer is in, so the local it writes to is still alive when the callback runs.
  // A query that never answers yields -1, which matches neither expected count.
  auto activity = [&] {
    std::optional<int> answer;
    matchmaker.queryActivity([&](int count, std::optional<ns::Error>) { answer = count; });
    EXPECT_TRUE(pumpMainRunLoopUntil([&] { return answer.has_value(); }));
    return answer.value_or(-1);
  };
  EXPECT_EQ(activity(), 0);
  bool completed = false;
  matchmaker.findMatchForRequest({}, [&](ns::Ref<gk::Match>, std::optional<ns::Error>) { completed = true; });
  // The probe must see the search without being taken for an opponent: completed is still false at
  // the end.
  EXPECT_EQ(activity(), 1);
  matchmaker.cancel();
  EXPECT_EQ(activity(), 0);
  // Gives a completion queued by cancel() the chance to run before the check that none did.
  ns::RunLoop::main().runUntilIdle();
  EXPECT_FALSE(completed);
}

// The first search fails in a pass whose timers then start a second one, before the first one's
// answer is delivered: that answer is not delivered any more, and cancel() still reaches the second.
TEST(LoopbackMatchmakerTest, ASearchStartedAsThePreviousOneEndsCanBeCancelled) {
  const int port = gk_test::FreePort();
  gk::LocalPlayer::localPlayer().setPlayerID("G:local");
  gk::LoopbackMatchmaker matchmaker(port);
  bool firstAnswered = false;
  bool secondAnswered = false;
  matchmaker.findMatchForRequest({},
                                 [&](ns::Ref<gk::Match>, std::optional<ns::Error>) { firstAnswered = true; });
  gk::UniqueDescriptor peer(::socket(AF_INET, SOCK_STREAM, 0));
  const sockaddr_in address = gk::LoopbackAddress(port);
  ASSERT_EQ(::connect(peer.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // The framing is correct, a length of 1 and then one byte, so it is the hello inside that gets
  // refused and not the frame.
  const uint8_t badHello[] = {1, 0, 0, 0, 'x'};
  ASSERT_EQ(::send(peer.get(), badHello, sizeof badHello, 0), static_cast<ssize_t>(sizeof badHello));

  ns::RunLoop& loop = ns::RunLoop::main();
  loop.runOnce();  // accepts the peer
  // Queued after the accept, so this timer falls due in the next pass, the one that also reads the
  // bad hello. That puts the second search between the first one's failure and the delivery of its
  // answer.
  loop.performAfterDelay(0.0, [&] {
    matchmaker.findMatchForRequest(
        {}, [&](ns::Ref<gk::Match>, std::optional<ns::Error>) { secondAnswered = true; });
  });
  testing::internal::CaptureStderr();
  loop.runOnce();  // reads the bad hello, then starts the second search
  // Proves that the hello was read in this very pass. Otherwise the order under test never came
  // about and the checks below would mean nothing.
  ASSERT_NE(testing::internal::GetCapturedStderr().find("hello is malformed"), std::string::npos);
  // An answer of the first search that was still pending would be delivered here, before the
  // cancel.
  loop.runUntilIdle();
  matchmaker.cancel();

  std::optional<int> activity;
  matchmaker.queryActivity([&](int count, std::optional<ns::Error>) { activity = count; });
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return activity.has_value(); }));
  EXPECT_EQ(*activity, 0);  // nobody holds the port any more
  EXPECT_FALSE(firstAnswered);
  EXPECT_FALSE(secondAnswered);
}

TEST(LoopbackMatchmakerTest, PlayerLookupKnowsTheLocalPlayerAndPeersFromTheirHellos) {
  const int port = gk_test::FreePort();
  gk::LocalPlayer::localPlayer().setPlayerID("G:local");
  gk::LocalPlayer::localPlayer().setAlias("Me");
  gk::LoopbackMatchmaker matchmaker(port);
  ns::Ref<gk::Match> found;
  matchmaker.findMatchForRequest({},
                                 [&](ns::Ref<gk::Match> match, std::optional<ns::Error>) { found = match; });
  SearchOutcome peer;
  auto other = StartSearch(port, {"G:peer", "Them"}, &peer);
  // Waits for both sides, since the lookup below takes the peer's alias from the hello received
  // while pairing.
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return found && peer.done; }));

  std::optional<std::vector<gk::Player>> players;
  std::optional<ns::Error> lookupError;
  matchmaker.loadPlayers({"G:unknown", "G:peer", "G:local"},
                         [&](std::vector<gk::Player> records, std::optional<ns::Error> error) {
                           players = records;
                           lookupError = error;
                         });
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return players.has_value(); }));
  // The unknown identifier is dropped and the others keep the order asked for. Finding some of the
  // players is no error; only a lookup that finds none reports one, as the next request shows.
  EXPECT_EQ(*players, (std::vector<gk::Player>{{"G:peer", "Them"}, {"G:local", "Me"}}));
  EXPECT_FALSE(lookupError);

  // Without this the wait below would end at once on the previous answer.
  players.reset();
  matchmaker.loadPlayers({"G:nobody"}, [&](std::vector<gk::Player> records, std::optional<ns::Error> error) {
    players = records;
    lookupError = error;
  });
  ASSERT_TRUE(pumpMainRunLoopUntil([&] { return players.has_value(); }));
  EXPECT_TRUE(players->empty());
  EXPECT_TRUE(lookupError);
}

}  // namespace
