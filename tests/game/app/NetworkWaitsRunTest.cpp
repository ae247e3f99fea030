// Nothing outside the process holds the game's own build: its main thread, the one that draws, never
// waits on a name server, a connect or a socket, whatever the network and the servers do. Runs load
// a module (tests/support/mainthreadwaits) that ends the process, naming the call, as soon as the
// main thread makes such a call: with a name server that never answers, and one that answers IPv4
// look-ups and drops IPv6 ones, in networks of the runs' own (tests/support/NetworkNamespace.h). A
// login redirected to another host is served as fast as the servers answer, and a server that
// takes every request over TLS and never answers leaves the game playing past the two minutes of
// its clock in which the requests sent again time out, and ending as it should.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/app/config.h"
#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"
#include "tests/game/app/SilentTlsServer.h"
#include "tests/standin/RecordedStompFrame.h"
#include "tests/support/NetworkNamespace.h"

namespace {

using game_process::FileText;

// The game's own build with the module that ends it when its main thread waits on the world.
game_process::Options Watched(game_process::Options options, const std::string& launcher = "") {
  options.launcher = launcher + " env LD_PRELOAD=" MAIN_THREAD_WAITS_PATH;
  return options;
}

// The module itself, loaded into a small Python program in a network of the case's own: a call that
// can wait on another machine ends the program when its main thread makes it, and only then.
TEST(NetworkWaitsRun, TheModuleEndsAProgramWhoseMainThreadWaits) {
  RUN_IN_NETWORK_NAMESPACE("lan", "no-such-name");
  const struct {
    const char* call;  // Python, with socket and threading imported
    bool waits;
  } cases[] = {
      {"socket.getaddrinfo('kicks.zuraduzav.test', 443)", true},
      {"socket.gethostbyname('kicks.zuraduzav.test')", true},
      {"socket.getaddrinfo('127.0.0.1', 443)", false},
      {"t = threading.Thread(target=lambda: socket.getaddrinfo('kicks.zuraduzav.test', 443)); t.start(); "
       "t.join()",
       false},
      {"socket.create_connection(('127.0.0.1', 9))", true},
      {"s = socket.socket(); s.setblocking(False); s.connect_ex(('127.0.0.1', 9))", false},
      {"socket.socket(socket.AF_INET, socket.SOCK_DGRAM).connect(('10.201.0.9', 9))", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    const test_support::NamespaceRun run =
        test_support::runGathered("env LD_PRELOAD=" MAIN_THREAD_WAITS_PATH
                                  " /usr/bin/python3 -c \"import socket, threading\n"
                                  "try:\n  " +
                                  std::string(c.call) + "\nexcept OSError:\n  pass\n\"");
    const bool told = run.output.find("main thread waits on the world: ") != std::string::npos;
    EXPECT_EQ(told, c.waits) << run.output;
    EXPECT_EQ(run.status == 0, !c.waits) << run.output;
  }
}

// Whether presence subscribed with the login's token: the login came back and the client holds it.
bool LoggedIn(const standin::StandinServer& server) {
  for (const standin::RecordedStompFrame& frame : server.stompFrames())
    if (frame.command == "SUBSCRIBE") return true;
  return false;
}

// The login reply of the suites' player (user 1001, presence on), as a reply scripted for the path.
standin::ScriptedReply LoginReply(const std::string& method, const std::string& path) {
  standin::ScriptedReply login;
  login.method = method;
  login.path = path;
  login.headers = {{"Content-Type", "application/xml"}};
  login.body =
      FileText(std::filesystem::path(TEST_SOURCE_DIR) / "tests/fixtures/replies/session_bootstrap.xml");
  login.body.replace(login.body.find("@PRESENCE@"), std::string("@PRESENCE@").size(), "true");
  login.requireSignature = false;
  return login;
}

// A server named by a host name that only name servers of the run's own network know.
constexpr const char* kNamedHost = "kicks.zuraduzav.test";
// More look-ups than one: the watch looks the server up at its start and every 10 s of the game's
// clock (600 frames).
constexpr int kThreeChecksFrames = 1300;

// An approved player whose name server takes every question and answers none (a café's before its
// portal is accepted, a router that lost its uplink): the look-ups wait on threads of their own while
// the game draws every frame to the end, and the login that could not be made is told once.
TEST(NetworkWaitsRun, ANameServerThatNeverAnswersNeverHoldsTheMainThread) {
  if (const std::string refused = test_support::networkNamespacesRefused(); !refused.empty())
    GTEST_SKIP() << refused;
  game_process::Options options =
      Watched(dashboard_runs::RunOptions("silent_name_server", "0 memory\n", kThreeChecksFrames,
                                         approved_player::StoredValues(),
                                         "--server-url https://" + std::string(kNamedHost) + "/ --verbose"),
              test_support::inNetworkNamespace("routed", "silent"));
  options.captureEvery = kThreeChecksFrames - 1;
  const game_process::Run run = game_process::Play(options);
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  EXPECT_TRUE(std::filesystem::exists(run.folder / "frames" / "frame_01299.png")) << "frames came to the end";
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  EXPECT_EQ(game_process::Occurrences(log, "ZuraDuzav: Login failed: "), 1) << log;
}

// An approved player whose name server answers IPv4 look-ups and drops IPv6 ones (a home router's
// fault): each look-up waits for the IPv6 answer that never comes, on a thread of its own, while the
// game draws; the login goes through under the name, and the player is logged in.
TEST(NetworkWaitsRun, ANameServerThatDropsIPv6LookUpsNeverHoldsTheMainThread) {
  RUN_IN_NETWORK_NAMESPACE("lan", "ipv4-only");
  standin::StandinServer server(standin::StandinServer::Transport::Https,
                                std::string("DNS:") + kNamedHost + ", IP:127.0.0.1");
  server.addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
  server.addToken("bootstrap-access-token", "bootstrap-access-secret");
  standin::ScriptedReply login = LoginReply("POST", "/bootstrap.xml");
  login.repeat = true;
  server.scriptReply(login);
  const std::string url = "https://" + std::string(kNamedHost) + ":" + std::to_string(server.port()) + "/";
  game_process::Options options = Watched(dashboard_runs::RunOptions(
      "ipv4_only_name_server", "0 memory\n", kThreeChecksFrames, approved_player::StoredValues(),
      "--server-url " + url + " --presence-host 127.0.0.1 --presence-port " +
          std::to_string(server.stompPort()) + " --ca-file " + server.caFile() + " --verbose"));
  options.captureEvery = kThreeChecksFrames - 1;
  const game_process::Run run = game_process::Play(options);
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  EXPECT_TRUE(std::filesystem::exists(run.folder / "frames" / "frame_01299.png")) << "frames came to the end";
  EXPECT_TRUE(LoggedIn(server)) << FileText(run.folder / "documents" / "log.txt");
}

// A returning player's login answered with a redirect, to another host (the stand-in named
// "localhost" where the game was given 127.0.0.1) or to a new path on the same server, is followed at
// once: the player is logged in long before an idle time-out (a minute of the game's clock, 3,600
// frames) could end the wait.
TEST(NetworkWaitsRun, ARedirectedLoginIsServedAtOnce) {
  const struct {
    int status;
    const char* host;
  } cases[] = {{302, "localhost"}, {303, "127.0.0.1"}, {307, "localhost"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " to " + c.host);
    standin::StandinServer server(standin::StandinServer::Transport::Https);
    server.addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
    server.addToken("bootstrap-access-token", "bootstrap-access-secret");
    standin::ScriptedReply redirect;
    redirect.method = "POST";
    redirect.path = "/bootstrap.xml";
    redirect.status = c.status;
    redirect.headers = {{"Location", "https://" + std::string(c.host) + ":" + std::to_string(server.port()) +
                                         "/moved/bootstrap.xml"}};
    server.scriptReply(redirect);
    // A 302 or 303 turns the login into a GET, and the moved request is signed for the first URL.
    server.scriptReply(LoginReply(c.status == 307 ? "POST" : "GET", "/moved/bootstrap.xml"));
    const game_process::Run run = game_process::Play(Watched(dashboard_runs::RunOptions(
        "redirected_login_" + std::to_string(c.status), "0 memory\n", dashboard_runs::kLoggedInFrame,
        approved_player::StoredValues(), dashboard_runs::ServerArguments(server) + " --verbose")));
    ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
    int moved = 0;
    for (const standin::RecordedRequest& request : server.requests())
      moved += request.path == "/moved/bootstrap.xml";
    EXPECT_EQ(moved, 1);
    EXPECT_TRUE(LoggedIn(server)) << FileText(run.folder / "documents" / "log.txt");
  }
}

// Past the time-outs of the requests a returning player's game sends again once its first ones timed
// out (a minute of its clock each): 8,000 frames, 133 s of the game's frame-exact clock, and the last.
constexpr int kPastTheTimeOutsFrames = 8001;

// A returning player plays the attract game (and scores) against a server that completes the TLS
// handshake, reads every request and never answers: each request times out on its own, the game is
// told once, and frames keep coming to the end of the run, which ends as it should.
TEST(NetworkWaitsRun, AServerThatReadsAndNeverAnswersLeavesTheGamePlaying) {
  int port = 0;
  std::vector<std::pair<std::string, std::string>> documents;
  {
    const dashboard_runs::Server first;
    const game_process::Run signedIn = game_process::Play(
        dashboard_runs::RunOptions("silent_server_signed_in", "0 memory\n", dashboard_runs::kLoggedInFrame,
                                   approved_player::StoredValues(), dashboard_runs::ServerArguments(first)));
    ASSERT_TRUE(signedIn.ok) << FileText(signedIn.folder / "output.txt");
    ASSERT_TRUE(LoggedIn(first));
    port = first.port();
    documents = game_process::StoredFiles(signedIn.folder / "documents");
  }
  // The same server's address, now behind a terminator whose back end never answers.
  const game_process::SilentTlsServer silent(port);
  game_process::Options options = Watched(dashboard_runs::RunOptions(
      "silent_server", "", kPastTheTimeOutsFrames, "",
      "--server-url https://127.0.0.1:" + std::to_string(port) + "/ --ca-file " + silent.caFile()));
  options.documentFiles = documents;
  options.captureEvery = kPastTheTimeOutsFrames / 4;
  const game_process::Run run = game_process::Play(options);
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  EXPECT_TRUE(std::filesystem::exists(run.folder / "frames" / "frame_08000.png")) << "frames came to the end";
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  EXPECT_GE(silent.requestsRead(), 2) << "the login and what the game sent after it";
  EXPECT_EQ(log.find("still busy"), std::string::npos) << log;
  EXPECT_EQ(game_process::Occurrences(log, "ZuraDuzav: Login failed: "), 1) << log;
  EXPECT_EQ(game_process::Occurrences(log, "ZuraDuzav: Notice: ZuraDuzav's server timed out."), 1)
      << log;
}

}  // namespace
