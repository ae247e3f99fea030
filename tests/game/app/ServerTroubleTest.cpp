// When the game's own build cannot log in, the player is told on screen what happened and the log
// names the setting that puts it right: a server certificate the client does not trust (signed by
// another CA, or naming another host), a server that cannot be reached, a server that refuses the
// game's key. Headless runs of an approved player against the loopback stand-in over HTTPS. And an
// account, and the player's answer to the approval page, stay with the server that issued them when
// --server-url names another.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/app/config.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"
#include "tests/standin/ScriptedReply.h"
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
  const std::string untrusted =
      "ZuraDuzav does not trust its server's certificate. Check the --ca-file and --server-url settings, "
      "then restart.";
  const std::string otherCa = "(-1202). The \"ca-file\" setting (--ca-file) must name the CA";
  const auto withOtherCa = [] {
    Trouble trouble{std::make_unique<dashboard_runs::Server>(), std::make_unique<standin::TestCertificates>(), ""};
    trouble.arguments = Replaced(dashboard_runs::ServerArguments(*trouble.server), trouble.server->caFile(),
                                 trouble.otherAuthority->caFile());
    return trouble;
  };
  const struct {
    const char* name;
    std::function<Trouble()> make;
    std::string notice;  // what the player reads
    std::string hint;    // what the log line says and names
  } cases[] = {
      {"trouble_other_ca", withOtherCa, untrusted, otherCa},
      {"trouble_other_host",
       [] {
         Trouble trouble{std::make_unique<standin::StandinServer>(standin::StandinServer::Transport::Https,
                                                                  "DNS:localhost"),
                         nullptr, ""};
         trouble.arguments = dashboard_runs::ServerArguments(*trouble.server);
         return trouble;
       },
       untrusted, "must name the host of the \"server-url\" setting (--server-url)"},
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
       "The ZuraDuzav server does not accept this game, so you are not logged in.",
       "Login refused with status 401: the server at the \"server-url\" setting (--server-url)"},
  };
  for (const auto& c : cases) {
    const Trouble trouble = c.make();
    // Approved, so that the client logs in to the troubled server at once.
    const game_process::Run run = game_process::Play(
        dashboard_runs::RunOptions(c.name, "0 memory\n", kTroubleFrames, dashboard_runs::kApprovedPlayer, trouble.arguments));
    ASSERT_TRUE(run.ok) << c.name << "\n" << FileText(run.folder / "output.txt");
    const std::string log = FileText(run.folder / "documents" / "log.txt");
    EXPECT_NE(log.find(std::string("ZuraDuzav: Notice: ") + c.notice + "\n"), std::string::npos)
        << c.name << "\n"
        << log;
    EXPECT_NE(log.find(c.hint), std::string::npos) << c.name << "\n" << log;
    // Warnings reach the console too, where a player starting the game from a shell reads them.
    EXPECT_NE(FileText(run.folder / "output.txt").find(c.hint), std::string::npos) << c.name;
    EXPECT_EQ(log.find("date & time"), std::string::npos) << c.name << ": the clock is not what is wrong\n" << log;
  }
}

// A first run from an empty documents folder: the player approves, the page looks for the device's
// accounts and logs in. With a CA that did not sign the server's certificate it is the search that
// fails; with a server that fails the login (500) the search goes through. Either way the log says
// why and the page shows the cause's text.
TEST(ServerTrouble, AFirstRunThatCannotLogInSaysWhyOnThePageAndInTheLog) {
  const struct {
    const char* name;
    bool otherCa;
    int loginStatus;     // 0: no login is answered (the search before it fails)
    std::string hint;    // in the log
    std::string shown;   // part of the page's text
  } cases[] = {
      {"first_run_other_ca", true, 0, "(-1202). The \"ca-file\" setting (--ca-file) must name the CA",
       "has a certificate this game does not trust. The --ca-file setting must name the CA"},
      {"first_run_server_error", false, 500, "Login failed with status 500 from the \"server-url\" setting",
       "could not log you in because of a problem on the server."},
  };
  for (const auto& c : cases) {
    // Knows the game's key; the login's answer is the case's.
    standin::StandinServer server(standin::StandinServer::Transport::Https);
    server.addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
    server.addToken("bootstrap-access-token", "bootstrap-access-secret");
    const standin::TestCertificates otherAuthority;
    std::string arguments = dashboard_runs::ServerArguments(server);
    if (c.otherCa) arguments = Replaced(arguments, server.caFile(), otherAuthority.caFile());
    if (c.loginStatus != 0) {
      standin::ScriptedReply failing;
      failing.method = "POST";
      failing.path = "/bootstrap.xml";
      failing.status = c.loginStatus;
      failing.requireSignature = false;
      server.scriptReply(failing);
    }
    // "Use ZuraDuzav" on the approval page.
    const game_process::Run run = game_process::Play(
        dashboard_runs::RunOptions(c.name, dashboard_runs::Tap(200, {160, 278}), 600, "", arguments));
    ASSERT_TRUE(run.ok) << c.name << "\n" << FileText(run.folder / "output.txt");
    const std::string log = FileText(run.folder / "documents" / "log.txt");
    EXPECT_NE(log.find("ZuraDuzav: Showing page ZDDoBootstrapController\n"), std::string::npos) << c.name << "\n" << log;
    EXPECT_NE(log.find(c.hint), std::string::npos) << c.name << "\n" << log;
    const size_t page = log.find("The login page shows: ");
    ASSERT_NE(page, std::string::npos) << c.name << "\n" << log;
    EXPECT_NE(log.substr(page, log.find('\n', page) - page).find(c.shown), std::string::npos) << c.name << "\n" << log;
    EXPECT_EQ(log.find("date & time"), std::string::npos) << c.name << "\n" << log;
  }
}

// The documents folder a run left, as files the next run starts with.
std::vector<std::pair<std::string, std::string>> DocumentsOf(const game_process::Run& run) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(run.folder / "documents")) {
    if (entry.is_regular_file()) files.emplace_back(entry.path().filename().string(), FileText(entry.path()));
  }
  return files;
}

// The one login a server was sent.
std::optional<standin::RecordedRequest> LoginTo(const standin::StandinServer& server) {
  std::optional<standin::RecordedRequest> login;
  for (const standin::RecordedRequest& request : server.requests()) {
    if (request.path != "/bootstrap.xml") continue;
    if (login) return std::nullopt;
    login = request;
  }
  return login;
}

// A player logs in to one server, starts once with another on the same host, and then with the
// first again, its URL spelt otherwise (the scheme in capitals, the port with a leading zero, no final
// "/"): the second server is asked about as on a first run and, once approved, is sent neither the
// first's user id nor its token; the first gets both back without asking, signed as it rebuilds the
// URL.
TEST(ServerTrouble, AnAccountAndItsConsentStayWithTheServerThatIssuedIt) {
  const dashboard_runs::Server first;
  const dashboard_runs::Server second;
  const auto play = [](const std::string& arguments, const char* name, const std::string& script, int frames,
                       std::vector<std::pair<std::string, std::string>> documents) {
    game_process::Options options = dashboard_runs::RunOptions(
        name, script, frames, documents.empty() ? dashboard_runs::kApprovedPlayer : "", arguments);
    options.documentFiles = std::move(documents);
    return game_process::Play(options);
  };
  const auto approvalAsked = [](const game_process::Run& run) {
    return FileText(run.folder / "documents" / "log.txt").find("Showing page ZDUserRivezApprovalController\n") !=
           std::string::npos;
  };
  const game_process::Run signedIn = play(dashboard_runs::ServerArguments(first), "account_first_server",
                                          "0 memory\n", dashboard_runs::kLoggedInFrame, {});
  ASSERT_TRUE(signedIn.ok) << FileText(signedIn.folder / "output.txt");
  const std::optional<standin::RecordedRequest> firstLogin = LoginTo(first);
  ASSERT_TRUE(firstLogin);
  EXPECT_FALSE(firstLogin->parameter("user_id"));

  // "Use ZuraDuzav" on the approval page.
  const game_process::Run elsewhere = play(dashboard_runs::ServerArguments(second), "account_second_server",
                                           dashboard_runs::Tap(200, {160, 278}), 600, DocumentsOf(signedIn));
  ASSERT_TRUE(elsewhere.ok) << FileText(elsewhere.folder / "output.txt");
  EXPECT_TRUE(approvalAsked(elsewhere)) << "a new server is asked about";
  // The approved login asks the server for the device's users first, and logs in as the one it names.
  const std::vector<standin::RecordedRequest> sent = second.requests();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front().path, "/users/for_device.xml") << "the first thing the new server hears";
  EXPECT_FALSE(sent.front().parameter("oauth_token")) << "the first server's token";
  const std::optional<standin::RecordedRequest> secondLogin = LoginTo(second);
  ASSERT_TRUE(secondLogin);
  EXPECT_FALSE(secondLogin->parameter("oauth_token")) << "the first server's token";

  const std::string firstSpeltOtherwise = Replaced(dashboard_runs::ServerArguments(first), first.baseUrl(),
                                                   "HTTPS://127.0.0.1:0" + std::to_string(first.port()));
  const game_process::Run back = play(firstSpeltOtherwise, "account_first_server_again", "0 memory\n",
                                      dashboard_runs::kLoggedInFrame, DocumentsOf(elsewhere));
  ASSERT_TRUE(back.ok) << FileText(back.folder / "output.txt");
  EXPECT_FALSE(approvalAsked(back)) << "its answer came back with it";
  std::vector<standin::RecordedRequest> logins;
  for (const standin::RecordedRequest& request : first.requests())
    if (request.path == "/bootstrap.xml") logins.push_back(request);
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(logins[1].signatureOutcome, "ok") << logins[1].signatureDetail << "\n" << logins[1].baseString;
  EXPECT_EQ(logins[1].parameter("user_id"), std::optional<std::string>("1001"));
  EXPECT_EQ(logins[1].parameter("oauth_token"), std::optional<std::string>("bootstrap-access-token"));
}

}  // namespace
