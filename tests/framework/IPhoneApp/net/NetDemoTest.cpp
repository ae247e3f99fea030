// Two netdemo processes on one port: they pair up, elect the host by id order, carry a big game
// packet each way intact, exchange exact heartbeats and acknowledgements, and time a silent peer
// out.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/platform/gk/FreePort.h"
#include "tests/standin/ChildProcess.h"

namespace {

// One netdemo process and every line it printed so far.
class Demo {
 public:
  Demo(const std::string& id, int port)
      : process_({NETDEMO_PATH, "--id", id, "--alias", "Player " + id, "--port", std::to_string(port),
                  "--time-scale", "10", "--big", "--exit-after", "30"},
                 standin::ChildProcess::Pipes::StdinAndStdout) {}
  // A stopped process would never see the SIGTERM that ends it: wake it first.
  ~Demo() { signal(SIGCONT); }
  Demo(const Demo&) = delete;
  Demo& operator=(const Demo&) = delete;

  // Reads until a line containing text arrives; that line, or "" when the output ended or stalled.
  std::string waitFor(const std::string& text) {
    for (const std::string& line : lines_) {
      if (line.find(text) != std::string::npos) return line;
    }
    try {
      for (;;) {
        lines_.push_back(process_.readLine(std::chrono::seconds(10)));
        if (lines_.back().find(text) != std::string::npos) return lines_.back();
      }
    } catch (const std::exception&) {
      return "";
    }
  }
  // The lines containing text, in order, among those read so far.
  std::vector<std::string> linesWith(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : lines_) {
      if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
  }
  // Only while the child runs: a reaped child's pid reads -1, which kill() would take as "everyone".
  void signal(int number) {
    if (process_.pid() > 0) ::kill(process_.pid(), number);
  }
  int wait() { return process_.wait(); }

 private:
  standin::ChildProcess process_;
  std::vector<std::string> lines_;
};

// The fnv=... field of an event line.
std::string Fingerprint(const std::string& line) {
  const size_t at = line.find("fnv=");
  return at == std::string::npos ? "" : line.substr(at + 4);
}

TEST(NetDemoTest, TwoProcessesMatchExchangeAndTimeOutASilentPeer) {
  const int port = gk_test::FreePort();
  Demo ten("10", port);
  Demo nine("9", port);

  EXPECT_NE(ten.waitFor("event: MatchReady host=1"), "");
  EXPECT_NE(nine.waitFor("event: MatchReady host=0"), "");
  EXPECT_NE(ten.waitFor("event: ReceivedPlayerInfo alias=Player 9"), "");

  // The big packet arrives byte-equal both ways.
  const std::string sentByTen = ten.waitFor("event: sent type=1001 size=10672 ok=1");
  const std::string sentByNine = nine.waitFor("event: sent type=1001 size=10672 ok=1");
  const std::string atNine = nine.waitFor("event: received type=1001 size=10672 from=10");
  const std::string atTen = ten.waitFor("event: received type=1001 size=10672 from=9");
  ASSERT_FALSE(sentByTen.empty() || sentByNine.empty() || atNine.empty() || atTen.empty());
  EXPECT_EQ(Fingerprint(atNine), Fingerprint(sentByTen));
  EXPECT_EQ(Fingerprint(atTen), Fingerprint(sentByNine));
  EXPECT_NE(Fingerprint(sentByTen), Fingerprint(sentByNine));

  // Heartbeats and acknowledgements are exactly eight bytes and reach the handlers.
  EXPECT_NE(ten.waitFor("event: received type=1 size=8 from=9 header=0000000008000100"), "");
  EXPECT_NE(ten.waitFor("event: received type=2 size=8 from=9 header=0000000008000200"), "");
  EXPECT_NE(nine.waitFor("event: received type=2 size=8 from=10 header=0000000008000200"), "");

  // Nine falls silent: ten counts two late ticks, then drops the match.
  nine.signal(SIGSTOP);
  EXPECT_NE(ten.waitFor("Timed out, disconnecting"), "");
  EXPECT_NE(ten.waitFor("event: MatchDisconnected"), "");
  const std::vector<std::string> countdown = ten.linesWith("Timing out... ");
  ASSERT_GE(countdown.size(), 2u);
  EXPECT_NE(countdown[countdown.size() - 2].find("Timing out... 1"), std::string::npos);
  EXPECT_NE(countdown.back().find("Timing out... 2"), std::string::npos);
  EXPECT_EQ(ten.wait(), 0);

  // Woken, nine finds the peer gone.
  nine.signal(SIGCONT);
  EXPECT_NE(nine.waitFor("event: MatchDisconnected"), "");
  EXPECT_EQ(nine.wait(), 0);
}

}  // namespace
