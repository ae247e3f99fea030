// Two kickpeer processes on one free port play a match over the loopback matchmaker: the host's
// seed prepares both in the same order, every turn steps the seed by 20 on both, the kicker's
// flight and blockers arrive intact after the watcher's one-second wait, and a timed-out notice
// ends the last turn.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/gk/FreePort.h"
#include "tests/standin/ChildProcess.h"

namespace {

constexpr int kTurns = 3;

// One kickpeer process and the lines it printed, until it ended.
struct Peer {
  Peer(const std::string& id, int port)
      : process({KICKPEER_PATH, "--id", id, "--port", std::to_string(port), "--turns", std::to_string(kTurns),
                 "--time-out-last", "--exit-after", "60"},
                standin::ChildProcess::Pipes::StdinAndStdout) {}

  void ReadAll() {
    try {
      for (;;) {
        const std::string line = process.readLine(std::chrono::seconds(30));
        lines.push_back(line);
      }
    } catch (const std::exception&) {
    }
  }
  // The first line starting with `prefix`; "" when there is none.
  std::string Line(const std::string& prefix) const {
    for (const std::string& line : lines) {
      if (line.rfind(prefix, 0) == 0) return line;
    }
    return "";
  }
  // The value of `key=` in the first line starting with `prefix`.
  std::string Field(const std::string& prefix, const std::string& key) const {
    const std::string line = Line(prefix);
    const std::size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return "";
    const std::size_t start = at + key.size() + 2;
    const std::size_t end = line.find(' ', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }

  standin::ChildProcess process;
  std::vector<std::string> lines;
};

TEST(KickPeerTest, TwoProcessesPlayTurnsOverTheLoopbackMatchmaker) {
  const int port = gk_test::FreePort();
  Peer b("B", port);
  Peer a("A", port);
  a.ReadAll();
  b.ReadAll();
  EXPECT_EQ(a.process.wait(), 0);
  EXPECT_EQ(b.process.wait(), 0);

  const std::string seed = a.Field("prepared", "seed");
  ASSERT_FALSE(seed.empty()) << "A printed no preparation";
  EXPECT_EQ(b.Field("prepared", "seed"), seed);
  EXPECT_LT(std::stoi(seed), 35423423);
  EXPECT_GE(std::stoi(seed), 0);
  const std::string order = a.Field("prepared", "order");
  EXPECT_EQ(b.Field("prepared", "order"), order);
  EXPECT_TRUE(order == "A,B" || order == "B,A") << order;
  const int a_index = std::stoi(a.Field("prepared", "local"));
  const int b_index = std::stoi(b.Field("prepared", "local"));
  EXPECT_EQ(order.substr(static_cast<std::size_t>(2 * a_index), 1), "A");
  EXPECT_EQ(order.substr(static_cast<std::size_t>(2 * b_index), 1), "B");

  for (int turn = 1; turn <= kTurns; ++turn) {
    const std::string name = "turn " + std::to_string(turn);
    EXPECT_EQ(a.Field(name, "seed"), std::to_string(std::stoi(seed) + 20 * turn)) << name;
    EXPECT_EQ(b.Field(name, "seed"), a.Field(name, "seed")) << name;
    EXPECT_EQ(b.Field(name, "wind"), a.Field(name, "wind")) << name;
    const int kicker = std::stoi(a.Field(name, "kicker"));
    const Peer& kicking = kicker == a_index ? a : b;
    const Peer& watching = kicker == a_index ? b : a;
    const std::string turn_key = "turn=" + std::to_string(turn);
    if (turn == kTurns) {
      EXPECT_EQ(kicking.Line("sent time-out " + turn_key), "sent time-out " + turn_key + " ok=1");
      EXPECT_EQ(watching.Line("timed out " + turn_key), "timed out " + turn_key);
      continue;
    }
    const std::string kicked = "kicked " + turn_key;
    const std::string replayed = "replayed " + turn_key;
    ASSERT_NE(kicking.Line(kicked), "") << name;
    ASSERT_NE(watching.Line(replayed), "") << name;
    EXPECT_EQ(watching.Field(replayed, "nodes"), kicking.Field(kicked, "nodes")) << name;
    EXPECT_EQ(watching.Field(replayed, "blockers"), kicking.Field(kicked, "blockers")) << name;
    EXPECT_NE(kicking.Field(kicked, "blockers"), "none") << name;
    EXPECT_NE(kicking.Field(kicked, "force"), "0.00,0.00,0.00") << name;
    EXPECT_GT(std::stod(watching.Field(replayed, "waited")), 1.0) << name;
    EXPECT_EQ(watching.Field(replayed, "continued"), "1") << name;
  }
}

}  // namespace
