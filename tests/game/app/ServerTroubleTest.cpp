// When the game's own build cannot log in, the player is told on screen why and what puts it right,
// never with a status number, and log.txt says it once, in the same words, with the detail and the
// setting that fixes it after them: a server certificate the client does not trust (signed by another
// CA, or naming another host), a server that cannot be reached, a host name that does not resolve, a
// server that refuses the game's key, fails or answers what cannot be read. A first run is told on the
// login page, a returning player by a notice. Headless runs against the loopback stand-in over HTTPS;
// the host name's runs are in a network namespace where no name resolves (no_name_resolves.sh). And an
// account, and the player's answer to the approval page, stay with the server that issued them when
// --server-url names another.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "game/app/config.h"
#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"
#include "tests/standin/ScriptedReply.h"
#include "tests/standin/TestCertificates.h"
#include "tests/support/ClosedPort.h"

namespace {

using game_process::FileText;
using game_process::Occurrences;

// Past the login's failure and the certificate notice 3 s after it.
constexpr int kTroubleFrames = 420;
// A server address whose host name is looked up: only ever in the namespace where none resolves.
constexpr const char* kUnresolvedServer = "https://kicks.zuraduzav.invalid/";

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  return text.replace(text.find(what), what.size(), with);
}

// Runs the game in a network namespace of its own where no host name resolves and nothing leaves
// the machine.
std::string WithoutNameResolution() {
  return "unshare -n /bin/sh " TEST_SOURCE_DIR "/tests/game/app/no_name_resolves.sh";
}

// The stand-in (kept alive by the case) and the server options the run is given.
struct Trouble {
  std::unique_ptr<standin::StandinServer> server;
  std::unique_ptr<standin::TestCertificates> otherAuthority;
  std::string arguments;
  std::string launcher;
};

constexpr const char* kFailureLine = "ZuraDuzav: Login failed: ";

// The first "Login failed" line of a run's log; empty when there is none.
std::string FailureLine(const std::string& log) {
  const size_t at = log.find(kFailureLine);
  return at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at);
}

// What a player reads must hold no status number: three digits on their own, not in an address.
bool HasStatusNumber(const std::string& text) {
  return std::regex_search(text, std::regex("(^|[^0-9.:/])[1-5][0-9][0-9]($|[^0-9.:/])"));
}

// Checks what a run told the player (`told`: the page's or the notice's text, holding `words`) and
// that the log says the failure in those words, with `detail` after them.
void ExpectToldOnce(const std::string& log, const std::string& told, const std::string& words,
                    const std::string& detail) {
  EXPECT_NE(told.find(words), std::string::npos) << told;
  EXPECT_FALSE(HasStatusNumber(told)) << told;
  const std::string line = FailureLine(log);
  ASSERT_FALSE(line.empty()) << log;
  const size_t toldAt = line.find(told);
  ASSERT_NE(toldAt, std::string::npos) << line;
  EXPECT_NE(line.find(detail, toldAt + told.size()), std::string::npos) << line;
  for (const char* fixed : {"Unable to login", "failed to initialize"})
    EXPECT_EQ(log.find(fixed), std::string::npos) << fixed << "\n" << log;
}

// The notices a run's log says were shown.
std::vector<std::string> Notices(const std::string& log) {
  std::vector<std::string> notices;
  const std::string start = "ZuraDuzav: Notice: ";
  for (size_t at = log.find(start); at != std::string::npos; at = log.find(start, at + 1)) {
    const size_t text = at + start.size();
    notices.push_back(log.substr(text, log.find('\n', text) - text));
  }
  return notices;
}

// An approved player whose login fails is told the cause by a notice, once.
TEST(ServerTrouble, ThePlayerIsToldAndTheLogNamesTheSettingThatFixesIt) {
  const auto withOtherCa = [] {
    Trouble trouble{std::make_unique<dashboard_runs::Server>(), std::make_unique<standin::TestCertificates>(), "", ""};
    trouble.arguments = Replaced(dashboard_runs::ServerArguments(*trouble.server), trouble.server->caFile(),
                                 trouble.otherAuthority->caFile());
    return trouble;
  };
  const std::string caHint = "the \"ca-file\" setting (--ca-file) must name the CA";
  const struct {
    const char* name;
    std::function<Trouble()> make;
    std::string words;   // what the notice says
    std::string detail;  // what the log line says after it
  } cases[] = {
      {"trouble_other_ca", withOtherCa, "is not trusted. Check --ca-file.", "NSURLErrorDomain -1202"},
      {"trouble_other_host",
       [] {
         Trouble trouble{std::make_unique<standin::StandinServer>(standin::StandinServer::Transport::Https,
                                                                  "DNS:localhost"),
                         nullptr, "", ""};
         trouble.arguments = dashboard_runs::ServerArguments(*trouble.server);
         return trouble;
       },
       "is not trusted. Check --ca-file.", "must name the host of the \"server-url\" setting (--server-url)"},
      {"trouble_unreachable",
       [] {
         Trouble trouble{std::make_unique<dashboard_runs::Server>(), nullptr, "", ""};
         trouble.arguments =
             Replaced(dashboard_runs::ServerArguments(*trouble.server), trouble.server->baseUrl(),
                      "https://127.0.0.1:" + std::to_string(test_support::closedLoopbackPort()) + "/");
         return trouble;
       },
       "did not answer", "NSURLErrorDomain -1004: Could not connect to the server.; no server answers at the "
                         "\"server-url\" setting (--server-url)"},
      {"trouble_host_not_found",
       [] {
         Trouble trouble{std::make_unique<dashboard_runs::Server>(), nullptr, "", WithoutNameResolution()};
         trouble.arguments =
             Replaced(dashboard_runs::ServerArguments(*trouble.server), trouble.server->baseUrl(), kUnresolvedServer);
         return trouble;
       },
       "was not found. Check --server-url.",
       "NSURLErrorDomain -1003: A server with the specified hostname could not be found.; the host name of the "
       "\"server-url\" setting (--server-url) https://kicks.zuraduzav.invalid/ does not resolve"},
      {"trouble_refused",
       [] {
         // The stand-in knows neither the game's key nor its login.
         Trouble trouble{std::make_unique<standin::StandinServer>(standin::StandinServer::Transport::Https),
                         nullptr, "", ""};
         trouble.arguments = dashboard_runs::ServerArguments(*trouble.server);
         return trouble;
       },
       "refused this game. Play on without it.",
       "status 401; the server at the \"server-url\" setting (--server-url)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Trouble trouble = c.make();
    // Approved, so that the client logs in to the troubled server at once.
    game_process::Options options = dashboard_runs::RunOptions(
        c.name, "0 memory\n", kTroubleFrames, approved_player::StoredValues(), trouble.arguments);
    options.launcher = trouble.launcher;
    const game_process::Run run = game_process::Play(options);
    ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
    const std::string log = FileText(run.folder / "documents" / "log.txt");
    const std::vector<std::string> notices = Notices(log);
    ASSERT_EQ(notices.size(), 1u) << log;
    EXPECT_EQ(Occurrences(log, kFailureLine), 1) << log;
    ExpectToldOnce(log, notices.front(), c.words, c.detail);
    // Warnings reach the console too, where a player starting the game from a shell reads them.
    EXPECT_NE(FileText(run.folder / "output.txt").find(c.detail), std::string::npos);
    EXPECT_EQ(log.find("date & time"), std::string::npos) << "the clock is not what is wrong\n" << log;
    if (c.name == std::string("trouble_host_not_found")) {
      EXPECT_EQ(log.find("You're offline"), std::string::npos) << "the machine is online\n" << log;
    } else {
      EXPECT_EQ(log.find(caHint) != std::string::npos, notices.front().find("--ca-file") != std::string::npos) << log;
    }
  }
}

// A first run from an empty documents folder: the player approves, the page looks for the device's
// accounts and logs in. With a CA that did not sign the server's certificate, or a server name that
// does not resolve, it is the search that cannot go on; with a server that fails the login (500) or
// answers it with what cannot be read, the search goes through. Either way the page shows the cause's
// text and the log says it once.
TEST(ServerTrouble, AFirstRunThatCannotLogInSaysWhyOnThePageAndInTheLog) {
  const struct {
    const char* name;
    bool otherCa;
    bool unresolved;   // the server's name does not resolve
    int loginStatus;   // 0: no login is answered (the search before it fails)
    std::string body;  // of the login's answer
    std::string shown;   // part of the page's text
    std::string detail;  // in the log, after it
  } cases[] = {
      {"first_run_other_ca", true, false, 0, "",
       "has a certificate this game does not trust. The --ca-file setting must name the CA",
       "NSURLErrorDomain -1202"},
      {"first_run_host_not_found", false, true, 0, "",
       "cannot find a server named kicks.zuraduzav.invalid. Check the server address given with --server-url",
       "the host name of the \"server-url\" setting (--server-url) https://kicks.zuraduzav.invalid/ does not resolve"},
      {"first_run_server_error", false, false, 500, "", "could not log you in because of a problem on the server.",
       "status 500"},
      {"first_run_unreadable", false, false, 200, "<resources><bootstrap><user><id>5</id><na",
       "sent a reply this game cannot read. The fault is the server's, not this device's", "cut short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Knows the game's key; the login's answer is the case's.
    standin::StandinServer server(standin::StandinServer::Transport::Https);
    server.addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
    server.addToken("bootstrap-access-token", "bootstrap-access-secret");
    const standin::TestCertificates otherAuthority;
    std::string arguments = dashboard_runs::ServerArguments(server);
    if (c.otherCa) arguments = Replaced(arguments, server.caFile(), otherAuthority.caFile());
    if (c.unresolved) arguments = Replaced(arguments, server.baseUrl(), kUnresolvedServer);
    if (c.loginStatus != 0) {
      standin::ScriptedReply login;
      login.method = "POST";
      login.path = "/bootstrap.xml";
      login.status = c.loginStatus;
      login.body = c.body;
      login.headers = {{"Content-Type", "application/xml"}};
      login.unsized = !c.body.empty();
      login.requireSignature = false;
      server.scriptReply(login);
    }
    // "Use ZuraDuzav" on the approval page.
    game_process::Options options =
        dashboard_runs::RunOptions(c.name, dashboard_runs::Tap(200, {160, 278}), 600, "", arguments);
    if (c.unresolved) options.launcher = WithoutNameResolution();
    const game_process::Run run = game_process::Play(options);
    ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
    const std::string log = FileText(run.folder / "documents" / "log.txt");
    EXPECT_NE(log.find("ZuraDuzav: Showing page ZDDoBootstrapController\n"), std::string::npos) << log;
    EXPECT_EQ(Occurrences(log, kFailureLine), 1) << log;
    const std::string line = FailureLine(log);
    ASSERT_FALSE(line.empty()) << log;
    // The page's text is the line's up to the detail in brackets.
    const std::string shown = line.substr(0, line.rfind(" ["));
    ExpectToldOnce(log, shown.substr(std::string(kFailureLine).size()), c.shown, c.detail);
    EXPECT_TRUE(Notices(log).empty()) << "the page tells it\n" << log;
    EXPECT_EQ(log.find("date & time"), std::string::npos) << log;
    EXPECT_EQ(log.find("You're offline"), std::string::npos) << log;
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
        name, script, frames, documents.empty() ? approved_player::StoredValues() : "", arguments);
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

// A returning player, signed in on an earlier run, whose server then fails: every failed login is
// logged once in the notice's words, and the notice names the cause once a run while the game plays on.
TEST(ServerTrouble, AReturningPlayerWhoseServerFailsIsToldWhyByANoticeOnceARun) {
  int port = 0;
  std::vector<std::pair<std::string, std::string>> documents;
  {
    const dashboard_runs::Server first;
    game_process::Options options =
        dashboard_runs::RunOptions("returning_signed_in", "0 memory\n", dashboard_runs::kLoggedInFrame,
                                   approved_player::StoredValues(), dashboard_runs::ServerArguments(first));
    const game_process::Run signedIn = game_process::Play(options);
    ASSERT_TRUE(signedIn.ok) << FileText(signedIn.folder / "output.txt");
    ASSERT_EQ(FileText(signedIn.folder / "documents" / "log.txt").find(kFailureLine), std::string::npos);
    port = first.port();
    documents = DocumentsOf(signedIn);
  }
  const struct {
    const char* name;
    int status;
    std::string body;
    bool dropped;
    std::string words;
    std::string detail;
  } cases[] = {
      {"returning_server_busy", 503, "", false, "server failed. Play on; it retries next start.", "status 503"},
      {"returning_garbled", 200, "\x01<<not a reply>>", false, "sent a broken reply. Play on.",
       "the reply is cut short or garbled"},
      {"returning_dropped", 200, "", true, "cut the connection. Restart to retry.", "NSURLErrorDomain -1005"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same server, back on its port, now failing every login.
    standin::StandinServer server(standin::StandinServer::Transport::Https, standin::TestCertificates::kLoopbackNames,
                                  port);
    server.addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
    server.addToken("bootstrap-access-token", "bootstrap-access-secret");
    standin::ScriptedReply login;
    login.method = "POST";
    login.path = "/bootstrap.xml";
    login.status = c.status;
    login.body = c.body;
    login.headers = {{"Content-Type", "application/xml"}};
    login.disconnect = c.dropped;
    login.repeat = true;
    login.requireSignature = false;
    server.scriptReply(login);
    game_process::Options options = dashboard_runs::RunOptions(c.name, "0 memory\n", kTroubleFrames, "",
                                                               dashboard_runs::ServerArguments(server));
    options.documentFiles = documents;
    const game_process::Run run = game_process::Play(options);
    ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
    std::vector<standin::RecordedRequest> logins;
    for (const standin::RecordedRequest& request : server.requests())
      if (request.path == "/bootstrap.xml") logins.push_back(request);
    ASSERT_FALSE(logins.empty());
    EXPECT_EQ(logins.front().parameter("user_id"), std::optional<std::string>("1001")) << "a returning player";
    const std::string log = FileText(run.folder / "documents" / "log.txt");
    EXPECT_EQ(Occurrences(log, kFailureLine), static_cast<int>(logins.size())) << "each failure once\n" << log;
    std::vector<std::string> told;
    for (const std::string& notice : Notices(log))
      if (notice.find(c.words) != std::string::npos) told.push_back(notice);
    ASSERT_EQ(told.size(), 1u) << log;
    ExpectToldOnce(log, told.front(), c.words, c.detail);
    EXPECT_TRUE(std::filesystem::exists(run.folder / "frames" / "frame_00390.png")) << "the game plays on";
  }
}

}  // namespace
