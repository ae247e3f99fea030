// The game's own build given a server address that carries a password: on start, on a login that
// fails (the server answers with an error, or nobody answers), and when the address is refused (on
// the command line or in server.json), log.txt and the console name the address with its password
// masked, and hold none of the password, the product key and secret, or the login's token.
// Headless runs of an approved player against the loopback stand-in over HTTPS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/app/config.h"
#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"
#include "tests/standin/StandinServer.h"
#include "tests/support/ClosedPort.h"

namespace {

using game_process::FileText;

constexpr const char* kPassword = "pa55-w0rd-planted";
// Unescaped, its "/" ends the address's host and port inside the password.
constexpr const char* kPasswordWithSlash = "pa55/w0rd-planted";
// Past the login's failure and its notice.
constexpr int kSecretsFrames = 420;

// "https://player:<password>@127.0.0.1:<port>" and the same as the log shows it.
std::string WithPassword(int port, const char* password = kPassword) {
  return "https://player:" + std::string(password) + "@127.0.0.1:" + std::to_string(port);
}
std::string Masked(int port) { return "https://*@127.0.0.1:" + std::to_string(port); }

TEST(SecretsOffTheLogRun, APasswordInTheServerAddressAndTheLoginsSecretsStayOutOfTheLogAndTheConsole) {
  // Knows the game's key; the login is answered with a server error.
  standin::StandinServer server(standin::StandinServer::Transport::Https);
  server.addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
  server.addToken("bootstrap-access-token", "bootstrap-access-secret");
  standin::ScriptedReply failing;
  failing.method = "POST";
  failing.path = "/bootstrap.xml";
  failing.status = 500;
  failing.repeat = true;
  failing.requireSignature = false;
  server.scriptReply(failing);
  const int closed = test_support::closedLoopbackPort();
  const std::string trust = " --ca-file " + server.caFile();

  const struct {
    const char* name;
    std::string arguments;
    std::vector<std::pair<std::string, std::string>> documentFiles;
    int status;
    // Texts expected in log.txt, and on the console (where warnings go too).
    std::vector<std::string> logged;
    std::vector<std::string> printed;
  } cases[] = {
      {"secrets_server_error",
       "--server-url " + WithPassword(server.port()) + "/" + trust,
       {},
       0,
       {"ZuraDuzav: Using ZuraDuzav version 11022010 (2.7.5). " + Masked(server.port()) + "/\n",
        "Login failed: ZuraDuzav's server failed. Play on; it retries next start. [status 500",
        "status 500; from the \"server-url\" setting (--server-url) " + Masked(server.port()) + "/]\n"},
       {"status 500; from the \"server-url\" setting (--server-url) " + Masked(server.port()) + "/]\n"}},
      {"secrets_unreachable",
       "--server-url " + WithPassword(closed) + "/" + trust,
       {},
       0,
       {"Login failed: ZuraDuzav's server did not answer. Restart to try again. [error NSURLErrorDomain -1004",
        "no server answers at the \"server-url\" setting (--server-url) " + Masked(closed) + "/]\n"},
       {"no server answers at the \"server-url\" setting (--server-url) " + Masked(closed) + "/]\n"}},
      {"secrets_refused_option",
       "--server-url http" + WithPassword(server.port()).substr(5) + "/",
       {},
       2,
       {},
       {"bad value for --server-url: server-url \"http" + Masked(server.port()).substr(5) + "/\" is not https"}},
      {"secrets_refused_file",
       "",
       {{"server.json", "{\"server-url\": \"http" + WithPassword(server.port()).substr(5) + "/\"}"}},
       2,
       {},
       {"server-url \"http" + Masked(server.port()).substr(5) + "/\" is not https"}},
      // Such an address cannot be parsed: refused, masked all the same.
      {"secrets_slash_option",
       "--server-url " + WithPassword(server.port(), kPasswordWithSlash) + "/" + trust,
       {},
       2,
       {},
       {"bad value for --server-url: server-url \"" + Masked(server.port()) +
        "/\" has \"/\", \"?\" or \"#\" in its user or password"}},
      {"secrets_slash_file",
       "",
       {{"server.json", "{\"server-url\": \"" + WithPassword(server.port(), kPasswordWithSlash) + "/\"}"}},
       2,
       {},
       {"server-url \"" + Masked(server.port()) + "/\" has \"/\", \"?\" or \"#\" in its user or password"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game_process::Options options = dashboard_runs::RunOptions(c.name, "0 memory\n", kSecretsFrames,
                                                               approved_player::StoredValues(), c.arguments);
    options.documentFiles = c.documentFiles;
    const game_process::Run run = game_process::Play(options);
    const std::string log = FileText(run.folder / "documents" / "log.txt");
    const std::string console = FileText(run.folder / "output.txt");
    ASSERT_EQ(run.status, c.status) << console;
    for (const std::string& line : c.logged)
      EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    for (const std::string& line : c.printed)
      EXPECT_NE(console.find(line), std::string::npos) << line << "\n" << console;
    for (const char* secret : {"pa55", "w0rd-planted", ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET, "bootstrap-access-token",
                               "bootstrap-access-secret"}) {
      EXPECT_EQ(log.find(secret), std::string::npos) << secret << "\n" << log;
      EXPECT_EQ(console.find(secret), std::string::npos) << secret << "\n" << console;
    }
  }
  int logins = 0;
  for (const standin::RecordedRequest& request : server.requests())
    logins += request.path == "/bootstrap.xml";
  EXPECT_GE(logins, 1) << "the failing login was sent, signed with the product key";
}

}  // namespace
