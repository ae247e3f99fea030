// Two horsepeer processes on one free port play the letters game over the loopback matchmaker: both
// draw the same level and ball spot for every turn, the shot clock first shows 5, each side's
// time-out reaches the other as a timed-out kick (popup 32), both count every kick alike with no
// desync logged, and both end with the same letters, their statistics and the rank achievement.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "tests/platform/gk/FreePort.h"
#include "tests/standin/ChildProcess.h"

namespace {

// One horsepeer process: its lines once it has ended, and its exit status.
class HorsePeer {
 public:
  HorsePeer(const std::string& id, int port)
      : process_({HORSEPEER_PATH, "--id", id, "--port", std::to_string(port), "--turns", "2",
                  "--time-out-last", "--exit-after", "200"},
                 standin::ChildProcess::Pipes::StdinAndStdout) {}

  int Finish() {
    try {
      for (;;) lines_.push_back(process_.readLine(std::chrono::seconds(60)));
    } catch (const std::exception&) {
    }
    return process_.wait();
  }
  // Every line starting with `prefix`.
  std::vector<std::string> With(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines_) {
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
  }
  // The value of `key=` in `line`.
  static std::string Field(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return "";
    const std::size_t start = at + key.size() + 2;
    return line.substr(start, line.find(' ', start) - start);
  }
  // The lines starting with `prefix`, keyed by their round and kicker.
  std::map<std::string, std::string> ByTurn(const std::string& prefix) const {
    std::map<std::string, std::string> turns;
    for (const std::string& line : With(prefix))
      turns[Field(line, "round") + "/" + Field(line, "kicker")] = line;
    return turns;
  }

 private:
  standin::ChildProcess process_;
  std::vector<std::string> lines_;
};

TEST(HorsePeerTest, TwoProcessesPlayTheLettersGameToTheSameResult) {
  const int port = gk_test::FreePort();
  HorsePeer b("B", port);
  HorsePeer a("A", port);
  EXPECT_EQ(a.Finish(), 0);
  EXPECT_EQ(b.Finish(), 0);
  ASSERT_EQ(a.With("prepared").size(), 1u);
  ASSERT_EQ(b.With("prepared").size(), 1u);
  EXPECT_EQ(HorsePeer::Field(a.With("prepared")[0], "seed"), HorsePeer::Field(b.With("prepared")[0], "seed"));
  const int a_local = std::stoi(HorsePeer::Field(a.With("prepared")[0], "local"));
  EXPECT_EQ(std::stoi(HorsePeer::Field(b.With("prepared")[0], "local")), 1 - a_local);

  const std::map<std::string, std::string> a_turns = a.ByTurn("turn");
  const std::map<std::string, std::string> b_turns = b.ByTurn("turn");
  EXPECT_GE(a_turns.size(), 6u) << "three rounds at least";
  EXPECT_EQ(a_turns.size(), b_turns.size());
  for (const auto& [turn, line] : a_turns) {
    SCOPED_TRACE(turn);
    ASSERT_EQ(b_turns.count(turn), 1u);
    EXPECT_EQ(HorsePeer::Field(line, "level"), HorsePeer::Field(b_turns.at(turn), "level"));
    EXPECT_EQ(HorsePeer::Field(line, "spot"), HorsePeer::Field(b_turns.at(turn), "spot"));
  }
  EXPECT_EQ(a.With("clock"), std::vector<std::string>{"clock first=5"});
  EXPECT_EQ(b.With("clock"), std::vector<std::string>{"clock first=5"});

  // Round 2: each side's own time-out shows 31 there and 32 on the other side.
  for (const int kicker : {0, 1}) {
    SCOPED_TRACE(kicker);
    const std::string turn = "2/" + std::to_string(kicker);
    const bool a_kicks = kicker == a_local;
    ASSERT_EQ(a.ByTurn("timed out").count(turn), 1u);
    ASSERT_EQ(b.ByTurn("timed out").count(turn), 1u);
    EXPECT_EQ(HorsePeer::Field(a.ByTurn("timed out").at(turn), "popup"), a_kicks ? "31" : "32");
    EXPECT_EQ(HorsePeer::Field(b.ByTurn("timed out").at(turn), "popup"), a_kicks ? "32" : "31");
  }

  // Every kick counted alike on both sides, and nothing to correct.
  const std::map<std::string, std::string> a_kicks = a.ByTurn("kick");
  EXPECT_EQ(a_kicks.size(), a_turns.size());
  for (const auto& [turn, line] : a_kicks) {
    ASSERT_EQ(b.ByTurn("kick").count(turn), 1u) << turn;
    EXPECT_EQ(HorsePeer::Field(line, "goal"), HorsePeer::Field(b.ByTurn("kick").at(turn), "goal")) << turn;
  }
  EXPECT_TRUE(a.With("desync").empty()) << a.With("desync").front();
  EXPECT_TRUE(b.With("desync").empty()) << b.With("desync").front();

  ASSERT_EQ(a.With("result").size(), 1u);
  ASSERT_EQ(b.With("result").size(), 1u);
  const std::string a_result = a.With("result")[0];
  const std::string b_result = b.With("result")[0];
  EXPECT_EQ(HorsePeer::Field(a_result, "letters"), HorsePeer::Field(b_result, "letters"));
  EXPECT_EQ(HorsePeer::Field(a_result, "first"), "Your");
  for (const std::string& result : {a_result, b_result}) {
    SCOPED_TRACE(result);
    EXPECT_EQ(HorsePeer::Field(result, "played"), "+1");
    EXPECT_NE(HorsePeer::Field(result, "rank"), "none");
  }
  const int points =
      std::stoi(HorsePeer::Field(a_result, "points")) + std::stoi(HorsePeer::Field(b_result, "points"));
  if (HorsePeer::Field(a_result, "result") == "2") {
    EXPECT_EQ(HorsePeer::Field(b_result, "result"), "2");
    EXPECT_EQ(points, 2) << "a point each for a tie";
  } else {
    EXPECT_EQ(points, 2) << "two points for the winner";
    EXPECT_NE(HorsePeer::Field(a_result, "wins"), HorsePeer::Field(b_result, "wins"));
  }
}

}  // namespace
