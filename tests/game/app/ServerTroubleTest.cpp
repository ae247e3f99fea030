// When the game's own build cannot log in, the player is told on screen why and what puts it right,
// never with a status number, and log.txt says it once, in the same words, with the detail and the
// setting that fixes it after them: no server set, a server certificate the client does not trust
// (signed by another CA), one made for another host, one out of its dates, an https port that speaks
// no TLS, a login sent on to a plain address, a server that cannot be reached, is busy, refuses the
// game's key or the account's token, offers no login at the address, fails or answers what cannot be
// read; and, in networks of the runs' own (tests/support/NetworkNamespace.h), no network at all, a
// router that cannot reach the server, a name server that does not answer, a name that does not exist,
// and a proxy the environment names that is switched off or whose name does not exist. A first run
// is told on the login page (and leaving it adds no notice), a returning player by a notice; a first
// run left while the login is on its way tells nothing when nothing fails. Headless runs against the
// loopback stand-in over HTTPS. And an account, and the player's answer to the approval page, stay
// with the server that issued them when --server-url names another.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/app/config.h"
#include "tests/game/app/ApprovedPlayer.h"
#include "tests/game/app/DashboardRuns.h"
#include "tests/game/app/GameProcess.h"
#include "tests/standin/ScriptedReply.h"
#include "tests/standin/TestCertificates.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/NetworkNamespace.h"

namespace {

using game_process::FileText;
using game_process::Occurrences;

// Past the login's failure and the certificate notice 3 s after it.
constexpr int kTroubleFrames = 420;
// A server address whose host name is looked up: only ever in a network namespace of the run's own.
constexpr const char* kNamedServer = "https://kicks.zuraduzav.test/";
// An address that a namespace's router answers "host unreachable" for, and that a namespace without
// a network has no route to.
constexpr const char* kUnreachableServer = "https://10.202.0.1/";

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  return text.replace(text.find(what), what.size(), with);
}

// A path under the server's address that it offers nothing at: the stand-in answers the account
// search and the login there 404, as a server asked at a wrong path does (its own routes would take
// any path that ends as theirs do).
constexpr const char* kWrongPath = "wrong/";
void OffersNothingAtTheWrongPath(standin::StandinServer& server) {
  for (const auto& [method, path] :
       {std::pair{"GET", "users/for_device.xml"}, std::pair{"POST", "bootstrap.xml"}}) {
    standin::ScriptedReply notFound;
    notFound.method = method;
    notFound.path = std::string("/") + kWrongPath + path;
    notFound.status = 404;
    notFound.repeat = true;
    notFound.requireSignature = false;
    server.scriptReply(notFound);
  }
}

// A plain address a login is sent on to: the redirect is not followed, so nothing is sent there.
constexpr const char* kPlainPortal = "http://127.0.0.1:9";

// A stand-in over HTTPS that knows the game's key and answers every login with the status and fields.
std::unique_ptr<standin::StandinServer> AnsweringLogins(
    int status, std::vector<std::pair<std::string, std::string>> headers) {
  auto server = std::make_unique<standin::StandinServer>(standin::StandinServer::Transport::Https);
  server->addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
  standin::ScriptedReply login;
  login.method = "POST";
  login.path = "/bootstrap.xml";
  login.status = status;
  login.headers = std::move(headers);
  login.repeat = true;
  login.requireSignature = false;
  server->scriptReply(login);
  return server;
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
       "certificate is for localhost, not 127.0.0.1.",
       "made for localhost, not for 127.0.0.1.; the certificate of the \"server-url\" setting "
       "(--server-url)"},
      {"trouble_plain_http",
       [] {
         // The stand-in speaks plain HTTP on the port the https URL names.
         Trouble trouble{std::make_unique<standin::StandinServer>(standin::StandinServer::Transport::Http),
                         nullptr, "", ""};
         trouble.arguments = "--server-url https" + trouble.server->baseUrl().substr(4);
         return trouble;
       },
       "No HTTPS at ZuraDuzav's server. Check --server-url.", "NSURLErrorDomain -1200"},
      {"trouble_not_offered",
       [] {
         // A wrong path after the server's address.
         Trouble trouble{std::make_unique<dashboard_runs::Server>(), nullptr, "", ""};
         OffersNothingAtTheWrongPath(*trouble.server);
         trouble.arguments = Replaced(dashboard_runs::ServerArguments(*trouble.server),
                                      trouble.server->baseUrl(), trouble.server->baseUrl() + kWrongPath);
         return trouble;
       },
       "No ZuraDuzav login there. Check --server-url.", "status 404"},
      {"trouble_unreachable",
       [] {
         Trouble trouble{std::make_unique<dashboard_runs::Server>(), nullptr, "", ""};
         trouble.arguments =
             Replaced(dashboard_runs::ServerArguments(*trouble.server), trouble.server->baseUrl(),
                      "https://127.0.0.1:" + std::to_string(test_support::closedLoopbackPort()) + "/");
         return trouble;
       },
       "did not answer",
       "NSURLErrorDomain -1004: Could not connect to the server.; no server answers at the "
       "\"server-url\" setting (--server-url)"},
      // The certificate first, then the clock.
      {"trouble_expired",
       [] {
         Trouble trouble{
             std::make_unique<standin::StandinServer>(standin::StandinServer::Transport::Https,
                                                      standin::TestCertificates::kLoopbackNames, 0,
                                                      standin::TestCertificates::Validity::Expired),
             nullptr, "", ""};
         trouble.arguments = dashboard_runs::ServerArguments(*trouble.server);
         return trouble;
       },
       "ZuraDuzav's certificate has expired, or your clock is off.",
       "NSURLErrorDomain -1201: The certificate for this server has expired."},
      {"trouble_busy",
       [] {
         Trouble trouble{AnsweringLogins(503, {{"Retry-After", "45"}}), nullptr, "", ""};
         trouble.arguments = dashboard_runs::ServerArguments(*trouble.server);
         return trouble;
       },
       "ZuraDuzav's server is busy. It retries in 45 seconds.",
       "status 503; the server at the \"server-url\" setting (--server-url)"},
      // Sent on to a plain address, which is never asked.
      {"trouble_redirect_http",
       [] {
         Trouble trouble{AnsweringLogins(302, {{"Location", kPlainPortal + std::string("/sign-in")}}),
                         nullptr, "", ""};
         trouble.arguments = dashboard_runs::ServerArguments(*trouble.server);
         return trouble;
       },
       "ZuraDuzav's login was sent to a page without HTTPS.", "NSURLErrorDomain -1022"},
      // No --server-url and no server.json: nothing is offline, and nothing logs in by itself.
      {"trouble_no_server",
       [] {
         return Trouble{nullptr, nullptr, "", ""};
       },
       "No ZuraDuzav server is set: name one with --server-url.", "NSURLErrorDomain -1009"},
      {"trouble_refused",
       [] {
         // The stand-in knows neither the game's key nor its login.
         Trouble trouble{std::make_unique<standin::StandinServer>(standin::StandinServer::Transport::Https),
                         nullptr, "", ""};
         trouble.arguments = dashboard_runs::ServerArguments(*trouble.server);
         return trouble;
       },
       "refused this game. Play on without it.",
       "status 401, oauth_problem consumer_key_unknown; the server at the \"server-url\" setting "
       "(--server-url)"},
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
    EXPECT_EQ(log.find(caHint) != std::string::npos, notices.front().find("--ca-file") != std::string::npos)
        << log;
    EXPECT_EQ(log.find("You're offline"), std::string::npos) << "the machine is online\n" << log;
  }
}

// A run of the game in a network namespace of its own (tests/support/NetworkNamespace.h), pointed at
// a server that network cannot reach, and what it must tell (a notice's or a page's words) with the
// detail the log gives after them.
struct NetworkRun {
  const char* name;
  const char* network;
  const char* nameServer;
  const char* url;
  std::string told;
  std::string detail;
  std::string environment = "";  // "NAME=value" the run starts with, as a player's shell may set
};

game_process::Options InNetwork(const NetworkRun& run, const std::string& script, int frames,
                                const std::string& storedValues) {
  game_process::Options options = dashboard_runs::RunOptions(run.name, script, frames, storedValues,
                                                             std::string("--server-url ") + run.url);
  options.launcher = (run.environment.empty() ? "" : "env " + run.environment + " ") +
                     test_support::inNetworkNamespace(run.network, run.nameServer);
  return options;
}

// A proxy that is switched off (nothing listens at that port in a run's network namespace), and a
// proxy name that does not exist.
const std::string kSwitchedOffProxy = "127.0.0.1:9";
constexpr const char* kMisnamedProxy = "http://proxy.kicks.test:3128";

// More frames than any run draws before it is told to end.
constexpr int kUntilEndedFrames = 1 << 20;

// Plays the run until `done` says so of the run's folder, then ends it with SIGTERM, as a player may:
// a silent name server takes the resolver's time, and a slow server its own, however few frames a
// fast build draws meanwhile.
game_process::Run PlayUntil(const game_process::Options& options,
                            const std::function<bool(const std::filesystem::path& folder)>& done) {
  const game_process::Started started = game_process::Start(options);
  const auto giveUp = std::chrono::steady_clock::now() + game_process::kRunBound;
  while (game_process::Running(started) && std::chrono::steady_clock::now() < giveUp && !done(started.folder))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (game_process::Running(started)) kill(started.pid, SIGTERM);
  return game_process::Finish(started);
}

// Plays the run until its log holds `line`.
game_process::Run PlayUntilLogged(const game_process::Options& options, const std::string& line) {
  return PlayUntil(options, [&](const std::filesystem::path& folder) {
    return FileText(folder / "documents" / "log.txt").find(line) != std::string::npos;
  });
}

// An approved player whose server cannot be reached for what the network is: told why by a notice,
// once.
TEST(ServerTrouble, InANetworkOfItsOwnThePlayerIsToldWhyTheServerCannotBeReached) {
  if (const std::string refused = test_support::networkNamespacesRefused(); !refused.empty())
    GTEST_SKIP() << refused;
  const NetworkRun cases[] = {
      {"network_offline", "loopback", "none", kUnreachableServer,
       "You're offline. ZuraDuzav logs in when you are back online.", "NSURLErrorDomain -1009"},
      {"network_host_unreachable", "routed", "none", kUnreachableServer,
       "did not answer. Restart to try again.",
       "NSURLErrorDomain -1004: Could not connect to the server.; no server answers at"},
      {"network_name_server_silent", "routed", "silent", kNamedServer,
       "Your network has a problem. ZuraDuzav retries later.",
       "no name server answered for the host of the \"server-url\" setting (--server-url) " +
           std::string(kNamedServer)},
      // A LAN without a way out: the name server's answer is still the name's verdict.
      {"network_host_not_found", "lan", "no-such-name", kNamedServer, "was not found. Check --server-url.",
       "the host name of the \"server-url\" setting (--server-url) " + std::string(kNamedServer) +
           " does not exist"},
      // The proxy's failure is the proxy's, named with its variable; the server, up or not, is never asked.
      {"network_proxy_off", "routed", "none", kUnreachableServer,
       "Proxy " + kSwitchedOffProxy + " (https_proxy): no answer.",
       "NSURLErrorDomain -1004: The proxy " + kSwitchedOffProxy + " did not answer.",
       "https_proxy=http://" + kSwitchedOffProxy},
      {"network_proxy_misnamed", "routed", "no-such-name", kUnreachableServer,
       "Proxy proxy.kicks.test:3128 (HTTPS_PROXY): not found.",
       "the proxy proxy.kicks.test:3128 that the environment variable HTTPS_PROXY names failed",
       std::string("HTTPS_PROXY=") + kMisnamedProxy},
  };
  for (const NetworkRun& c : cases) {
    SCOPED_TRACE(c.name);
    const game_process::Run run = PlayUntilLogged(
        InNetwork(c, "0 memory\n", kUntilEndedFrames, approved_player::StoredValues()), "ZuraDuzav: Notice: ");
    ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
    const std::string log = FileText(run.folder / "documents" / "log.txt");
    const std::vector<std::string> notices = Notices(log);
    ASSERT_EQ(notices.size(), 1u) << log;
    EXPECT_EQ(Occurrences(log, kFailureLine), 1) << log;
    ExpectToldOnce(log, notices.front(), c.told, c.detail);
  }
}

// "Use ZuraDuzav" on the approval page; then, once the page has told why the login cannot be made,
// "Continue" (back to the game, which plays on).
const std::string kApproveThenLeave =
    dashboard_runs::Tap(200, {160, 278}) + dashboard_runs::Tap(kTroubleFrames, {160, 348});
constexpr int kPageLeftFrames = kTroubleFrames + 180;

// Checks what a first run told on its page (the failure line's words, holding `shown`, with `detail`
// after them) and that leaving the page added no notice; the clock is named only where it may be wrong.
void ExpectToldOnThePage(const std::string& log, const std::string& shown, const std::string& detail,
                         bool clockNamed = false) {
  EXPECT_NE(log.find("ZuraDuzav: Showing page ZDDoBootstrapController\n"), std::string::npos) << log;
  EXPECT_EQ(Occurrences(log, kFailureLine), 1) << log;
  const std::string line = FailureLine(log);
  ASSERT_FALSE(line.empty()) << log;
  // The page's text is the line's up to the detail in brackets.
  const std::string told = line.substr(0, line.rfind(" ["));
  ExpectToldOnce(log, told.substr(std::string(kFailureLine).size()), shown, detail);
  EXPECT_TRUE(Notices(log).empty()) << "the page told it, and leaving it tells nothing more\n" << log;
  EXPECT_EQ(log.find("date & time") != std::string::npos, clockNamed) << log;
}

// A first run from an empty documents folder: the player approves, the page looks for the device's
// accounts and logs in. With a CA that did not sign the server's certificate, a certificate for
// another host, plain HTTP at the https port or a wrong path, it is the search that cannot go on;
// with a server that fails the login (500) or answers it with what cannot be read, the search goes
// through. Either way the page shows the cause's text and the log says it once.
TEST(ServerTrouble, AFirstRunThatCannotLogInSaysWhyOnThePageAndInTheLog) {
  using Transport = standin::StandinServer::Transport;
  const struct {
    const char* name;
    Transport transport;
    const char* certificateNames;
    bool otherCa;
    bool wrongPath;    // the game is given a path under the stand-in's address that offers nothing
    int loginStatus;   // 0: no login is answered (the search before it fails)
    std::string body;  // of the login's answer
    std::string shown;   // part of the page's text
    std::string detail;  // in the log, after it
    standin::TestCertificates::Validity validity = standin::TestCertificates::Validity::Current;
    std::optional<standin::ScriptedReply> search = std::nullopt;  // the account search's answer
  } cases[] = {
      {"first_run_other_ca", Transport::Https, standin::TestCertificates::kLoopbackNames, true, false, 0, "",
       "has a certificate this game does not trust. The --ca-file setting must name the CA",
       "NSURLErrorDomain -1202"},
      {"first_run_other_host", Transport::Https, "DNS:localhost", false, false, 0, "",
       "has a certificate made for localhost, not for 127.0.0.1. Name the server as its certificate does",
       "must name its host"},
      // The stand-in speaks plain HTTP on the port of the https URL the game is given.
      {"first_run_plain_http", Transport::Http, standin::TestCertificates::kLoopbackNames, false, false, 0,
       "", "does not speak HTTPS at that address. Check the scheme and the port given with --server-url",
       "NSURLErrorDomain -1200"},
      {"first_run_not_offered", Transport::Https, standin::TestCertificates::kLoopbackNames, false, true, 0,
       "", "offers no login at that address, so trying again will not help.", "status 404"},
      {"first_run_server_error", Transport::Https, standin::TestCertificates::kLoopbackNames, false, false,
       500, "", "could not log you in because of a problem on the server.", "status 500"},
      {"first_run_unreadable", Transport::Https, standin::TestCertificates::kLoopbackNames, false, false, 200,
       "<resources><bootstrap><user><id>5</id><na",
       "sent a reply this game cannot read. The fault is the server's, not this device's", "cut short"},
      {"first_run_expired", Transport::Https, standin::TestCertificates::kLoopbackNames, false, false, 0, "",
       "has a certificate that has expired. Check your date & time settings", "NSURLErrorDomain -1201",
       standin::TestCertificates::Validity::Expired},
      {"first_run_busy", Transport::Https, standin::TestCertificates::kLoopbackNames, false, false, 0, "",
       "is busy. ZuraDuzav tries again in 2 minutes; you can play on meanwhile.",
       "status 429; the server at the \"server-url\" setting (--server-url)",
       standin::TestCertificates::Validity::Current,
       standin::unsignedGetReply("/users/for_device.xml", 429, {{"Retry-After", "120"}}, "")},
      {"first_run_redirect_http", Transport::Https, standin::TestCertificates::kLoopbackNames, false, false,
       0, "",
       std::string("sent the login on to ") + kPlainPortal +
           ", which is not HTTPS, so this game does not follow it.",
       "NSURLErrorDomain -1022", standin::TestCertificates::Validity::Current,
       standin::unsignedGetReply("/users/for_device.xml", 302,
                                 {{"Location", kPlainPortal + std::string("/")}}, "")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Knows the game's key; the login's answer is the case's.
    standin::StandinServer server(c.transport, c.certificateNames, 0, c.validity);
    if (c.search) server.scriptReply(*c.search);
    server.addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
    server.addToken("bootstrap-access-token", "bootstrap-access-secret");
    const standin::TestCertificates otherAuthority;
    std::string arguments = c.transport == Transport::Http ? "--server-url https" + server.baseUrl().substr(4)
                                                           : dashboard_runs::ServerArguments(server);
    if (c.otherCa) arguments = Replaced(arguments, server.caFile(), otherAuthority.caFile());
    if (c.wrongPath) {
      OffersNothingAtTheWrongPath(server);
      arguments = Replaced(arguments, server.baseUrl(), server.baseUrl() + kWrongPath);
    }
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
    const game_process::Run run = game_process::Play(
        dashboard_runs::RunOptions(c.name, kApproveThenLeave, kPageLeftFrames, "", arguments));
    ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
    const std::string log = FileText(run.folder / "documents" / "log.txt");
    ExpectToldOnThePage(log, c.shown, c.detail, c.validity != standin::TestCertificates::Validity::Current);
    EXPECT_EQ(log.find("You're offline"), std::string::npos) << log;
  }
}

// A first run in a network namespace of its own: the page says why the server cannot be reached.
TEST(ServerTrouble, AFirstRunInANetworkOfItsOwnSaysWhyTheServerCannotBeReached) {
  if (const std::string refused = test_support::networkNamespacesRefused(); !refused.empty())
    GTEST_SKIP() << refused;
  const NetworkRun cases[] = {
      {"first_run_offline", "loopback", "none", kUnreachableServer,
       "You're offline! ZuraDuzav needs to connect to the internet one time", "no network on the way"},
      {"first_run_host_unreachable", "routed", "none", kUnreachableServer,
       "did not answer. Please restart this application once it can be reached",
       "NSURLErrorDomain -1004: Could not connect to the server."},
      {"first_run_name_server_silent", "routed", "silent", kNamedServer,
       "could not look up the server named kicks.zuraduzav.test: no name server answered.",
       "no name server answered for the host of"},
      {"first_run_host_not_found", "lan", "no-such-name", kNamedServer,
       "cannot find a server named kicks.zuraduzav.test. Check the server address given with --server-url",
       "the host name of the \"server-url\" setting (--server-url) " + std::string(kNamedServer) +
           " does not exist"},
      {"first_run_proxy_off", "routed", "none", kUnreachableServer,
       "The proxy " + kSwitchedOffProxy +
           " that https_proxy names did not answer, so ZuraDuzav cannot reach its "
           "server. Check that proxy or https_proxy",
       "NSURLErrorDomain -1004: The proxy " + kSwitchedOffProxy + " did not answer.",
       "https_proxy=http://" + kSwitchedOffProxy},
      {"first_run_proxy_misnamed", "routed", "no-such-name", kUnreachableServer,
       "ZuraDuzav cannot find the proxy proxy.kicks.test:3128 that HTTPS_PROXY names",
       "the proxy proxy.kicks.test:3128 that the environment variable HTTPS_PROXY names failed",
       std::string("HTTPS_PROXY=") + kMisnamedProxy},
  };
  for (const NetworkRun& c : cases) {
    SCOPED_TRACE(c.name);
    // A silent name server takes the resolver's second, however few frames a fast build draws
    // meanwhile: the run ends once the page has told why, and leaving the page is the case above's.
    const game_process::Run run = PlayUntilLogged(
        InNetwork(c, dashboard_runs::Tap(200, {160, 278}), kUntilEndedFrames, ""), kFailureLine);
    ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
    ExpectToldOnThePage(FileText(run.folder / "documents" / "log.txt"), c.told, c.detail);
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
    int status;  // 0: no answer scripted
    std::string body;
    bool dropped;
    bool knowsToken;  // false: the server was reset, and refuses the player's token
    std::string words;
    std::string detail;
  } cases[] = {
      {"returning_server_busy", 503, "", false, true, "server is busy. Play on; it retries next start.",
       "status 503"},
      {"returning_server_error", 500, "", false, true, "server failed. Play on; it retries next start.",
       "status 500"},
      {"returning_garbled", 200, "\x01<<not a reply>>", false, true, "sent a broken reply. Play on.",
       "the reply is cut short or garbled"},
      {"returning_dropped", 200, "", true, true, "cut the connection. Restart to retry.",
       "NSURLErrorDomain -1005"},
      // No answer scripted: the stand-in's own check of the signature refuses the token it does not know.
      {"returning_token_refused", 0, "", false, false, "refused your sign-in. Sign in from its dashboard.",
       "status 401, oauth_problem token_rejected; the server at the \"server-url\" setting (--server-url)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same server, back on its port, now failing every login.
    standin::StandinServer server(standin::StandinServer::Transport::Https, standin::TestCertificates::kLoopbackNames,
                                  port);
    server.addConsumer(ZUB_PRODUCT_KEY, ZUB_PRODUCT_SECRET);
    if (c.knowsToken) server.addToken("bootstrap-access-token", "bootstrap-access-secret");
    if (c.status != 0) {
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
    }
    // Logged out by a refused token, the player opens the dashboard to sign in again.
    const std::string script = c.knowsToken ? "0 memory\n" : "0 memory\n300 dashboard start\n";
    game_process::Options options = dashboard_runs::RunOptions(c.name, script, kTroubleFrames, "",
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
    if (!c.knowsToken) {
      EXPECT_NE(log.find("ZuraDuzav: Showing page ZDEnableZuraDuzavInDashboardController\n"),
                std::string::npos)
          << "the dashboard offers to sign in again\n"
          << log;
    }
  }
}

// A first run whose player taps "Continue" while the page still looks the device's accounts up (the
// server takes its time): the look-up and the login go on unseen, nothing opens over the game, and
// nothing is told, for nothing failed.
TEST(ServerTrouble, ContinueOnLoggingInLeavesTheLoginToFinishUnseen) {
  dashboard_runs::Server server;
  standin::ScriptedReply slowSearch =
      standin::unsignedGetReply("/users/for_device.xml", 200, {{"Content-Type", "application/xml"}},
                                "<?xml version=\"1.0\"?><resources/>");
  // Long past the tap that leaves, whatever the pace of the frames.
  slowSearch.delaySeconds = 10.0;
  server.scriptReply(slowSearch);
  const std::string script = dashboard_runs::Tap(200, {160, 278}) + dashboard_runs::Tap(290, {160, 348});
  const game_process::Run run =
      PlayUntil(dashboard_runs::RunOptions("first_run_continue", script, kUntilEndedFrames, "",
                                           dashboard_runs::ServerArguments(server)),
                [&](const std::filesystem::path&) {
                  // The announcements are asked for once a login has succeeded.
                  for (const standin::RecordedRequest& request : server.requests())
                    if (request.path.ends_with("announcements.xml")) return true;
                  return false;
                });
  ASSERT_TRUE(run.ok) << FileText(run.folder / "output.txt");
  const std::string log = FileText(run.folder / "documents" / "log.txt");
  ASSERT_TRUE(LoginTo(server)) << "the login went on\n" << log;
  EXPECT_EQ(log.find(kFailureLine), std::string::npos) << log;
  for (const std::string& notice : Notices(log)) {
    for (const char* failure : {"Unable to login", "OFFLINE", "Not Logged In"})
      EXPECT_EQ(notice.find(failure), std::string::npos) << notice;
  }
  EXPECT_EQ(log.find("Showing page ZDLinkSocialNetworksController"), std::string::npos)
      << "nothing over the game\n"
      << log;
}

}  // namespace
