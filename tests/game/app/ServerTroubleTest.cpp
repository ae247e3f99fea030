// When the game's own build cannot log in, the player is told on screen what happened and the log
// names the setting that puts it right: a server certificate the client does not trust (signed by
// another CA, or naming another host), a server that cannot be reached, and a server that refuses
// the game's key. Headless runs of an approved player against the loopback stand-in over HTTPS.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"
#include "tests/standin/TestCertificates.h"
#include "tests/support/ClosedPort.h"

namespace {

using game_process::FileText;

// Past the login's failure and the certificate notice 3 s after it.
constexpr int kTroubleFrames = 420;

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  return text.replace(text.find(what), what.size(), with);
}

// The stand-in (kept alive by the case) and the server options the run is given.
struct Trouble {
  std::unique_ptr<standin::StandinServer> server;
  std::unique_ptr<standin::TestCertificates> otherAuthority;
  std::string arguments;
};

TEST(ServerTrouble, ThePlayerIsToldAndTheLogNamesTheSettingThatFixesIt) {
  const struct {
    const char* name;
    std::function<Trouble()> make;
    const char* notice;  // what the player reads
    const char* hint;    // what the log line says and names
  } cases[] = {
      {"trouble_other_ca",
       [] {
         Trouble trouble{std::make_unique<dashboard_runs::Server>(),
                         std::make_unique<standin::TestCertificates>(), ""};
         trouble.arguments = Replaced(dashboard_runs::ServerArguments(*trouble.server),
                                      trouble.server->caFile(), trouble.otherAuthority->caFile());
         return trouble;
       },
       "Check your date & time settings.", "(-1202). The \"ca-file\" setting (--ca-file) must name the CA"},
      {"trouble_other_host",
       [] {
         Trouble trouble{std::make_unique<standin::StandinServer>(standin::StandinServer::Transport::Https,
                                                                  "DNS:localhost"),
                         nullptr, ""};
         trouble.arguments = dashboard_runs::ServerArguments(*trouble.server);
         return trouble;
       },
       "Check your date & time settings.", "must name the host of the \"server-url\" setting (--server-url)"},
      {"trouble_unreachable",
       [] {
         Trouble trouble{std::make_unique<dashboard_runs::Server>(), nullptr, ""};
         trouble.arguments =
             Replaced(dashboard_runs::ServerArguments(*trouble.server), trouble.server->baseUrl(),
                      "https://127.0.0.1:" + std::to_string(test_support::closedLoopbackPort()) + "/");
         return trouble;
       },
       "Unable to login to ZuraDuzav. Restart to try again.",
       "(-1004). No server answers at the \"server-url\" setting (--server-url)"},
      {"trouble_refused",
       [] {
         // The stand-in knows neither the game's key nor its login.
         Trouble trouble{std::make_unique<standin::StandinServer>(standin::StandinServer::Transport::Https),
                         nullptr, ""};
         trouble.arguments = dashboard_runs::ServerArguments(*trouble.server);
         return trouble;
       },
       "Unable to login to ZuraDuzav. Restart to try again.",
       "Login refused with status 401: the server at the \"server-url\" setting (--server-url)"},
  };
  for (const auto& c : cases) {
    const Trouble trouble = c.make();
    // Approved, so that the client logs in to the troubled server at once.
    const game_process::Run run = game_process::Play(dashboard_runs::RunOptions(
        c.name, "0 memory\n", kTroubleFrames, dashboard_runs::kApprovedPlayer, trouble.arguments));
    ASSERT_TRUE(run.ok) << c.name << "\n" << FileText(run.folder / "output.txt");
    const std::string log = FileText(run.folder / "documents" / "log.txt");
    EXPECT_NE(log.find(std::string("ZuraDuzav: Notice: ") + c.notice + "\n"), std::string::npos)
        << c.name << "\n"
        << log;
    EXPECT_NE(log.find(c.hint), std::string::npos) << c.name << "\n" << log;
    // Warnings reach the console too, where a player starting the game from a shell reads them.
    EXPECT_NE(FileText(run.folder / "output.txt").find(c.hint), std::string::npos) << c.name;
  }
}

}  // namespace
