// pathsdriver: one start of the social client as a player makes it, in a process of its own that
// the walk (tests/social/paths/walk) may kill. The client runs over a documents folder and a bundle
// as the game runs it, with no pages drawn: where the game would show a page, the driver does what
// the player does there, through the calls that page makes.
//
//   pathsdriver --documents DIR --bundle DIR --product-key K --product-secret S
//               [--server-url URL --ca-file FILE] [--answer yes|no]
//               [--account logout | --account new | --account sign-in:EMAIL:PASSWORD]
//               [--score BOARD:VALUE]... [--unlock ID:PERCENT]... [--poll yes]
//               [--kill-at-statement N]
//
// Without --server-url no server is configured. Asked to approve the service, the player answers
// --answer (yes when not given): yes goes through the login page as it does (the device's accounts
// looked up, then a login); no declines. Once the start's login has ended, --account acts: logout
// logs out; new and sign-in (the sign-in page's e-mail and password) approve the service first when
// it is not, as the dashboard's enabling page does, and log in. Then each score and unlock is made
// as the game makes them, one after the other. --poll yes: the player stays until the client polls
// its server for news (as it does every half minute). The client's log goes to log.txt in the
// documents folder, as the game's does.
//
// Standard output, one line each, flushed: "started"; "asked"; "login USER online|offline" and
// "logout USER" as the client tells the game; "account logout|new|sign-in" as that step begins;
// "sign-in refused"; "score BOARD VALUE kept|lost USER" and "unlock ID PERCENT kept|lost USER"
// (USER: whose it was made as); "notice TEXT" for each notice shown ("notice Achievement Unlocked!
// ID PERCENT" for progress on an achievement); "announcements N", the announcements the client
// keeps from its last whole download, once the run is quiet; then "idle" (exit 0) once nothing is
// in flight, or "timeout" (exit 3).
// As the game does, the driver takes the documents folder's lock first: a start while another holds
// it says "refused in use" and ends (exit 4), having touched nothing.
// --kill-at-statement N: the process kills itself (SIGKILL) before its N-th SQL statement.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ns/net/URLConnection.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/strings/Format.h"
#include "platform/ns/strings/StringConversions.h"
#include "platform/plat/files/FolderLock.h"
#include "platform/plat/files/Paths.h"
#include "social/core/device/ZDDeviceIdentifier.h"
#include "social/core/facade/ZDDelegatesContainer.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavDelegate.h"
#include "social/core/requests/ZDHttpNestedQueryStringWriter.h"
#include "social/core/requests/ZDProvider.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/achievements/ZDAchievement.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/achievements/ZDUnlockedAchievementNotificationData.h"
#include "social/services/common/ZDUser.h"
#include "social/services/gametab/ZDAnnouncementService.h"
#include "social/services/requests/ZDCallOutcome.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "tests/social/core/ZDScopedAddOnRegistration.h"
#include "tests/social/core/ZDServerUrlAddOn.h"
#include "tests/social/services/ZDRecordingNoticeCentre.h"
#include "tests/support/StatementKill.h"
#include "tests/support/TestDocuments.h"

namespace {

// Far beyond any start against the loopback stand-in: a run that is not idle by then hangs.
constexpr auto kBound = std::chrono::seconds(90);
// Nothing in flight for this long is idle: the longest the client waits before it sends on its own
// (ZDHighScoreService::kDispatchDelay) has passed, and the loop fires a timer once it is due, however
// late the process runs.
constexpr auto kQuiet = std::chrono::milliseconds(120);
constexpr double kLoopStep = 0.02;

struct Record {
  bool isScore = true;
  std::string id;  // the board, or the achievement
  std::string value;
};

struct Options {
  std::string documents;
  std::string bundle;
  std::string productKey;
  std::string productSecret;
  std::string serverUrl;
  std::string caFile;
  bool approves = true;
  std::string account;  // "", "logout", "new" or "sign-in:EMAIL:PASSWORD"
  std::vector<Record> records;
  bool polls = false;
  long killAtStatement = 0;
};

void say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

bool parse(int argc, char** argv, Options& options) {
  for (int index = 1; index + 1 < argc; index += 2) {
    const std::string name = argv[index];
    const std::string value = argv[index + 1];
    const size_t colon = value.find(':');
    if (name == "--documents") {
      options.documents = value;
    } else if (name == "--bundle") {
      options.bundle = value;
    } else if (name == "--product-key") {
      options.productKey = value;
    } else if (name == "--product-secret") {
      options.productSecret = value;
    } else if (name == "--server-url") {
      options.serverUrl = value;
    } else if (name == "--ca-file") {
      options.caFile = value;
    } else if (name == "--answer" && (value == "yes" || value == "no")) {
      options.approves = value == "yes";
    } else if (name == "--account" &&
               (value == "logout" || value == "new" || value.starts_with("sign-in:"))) {
      options.account = value;
    } else if ((name == "--score" || name == "--unlock") && colon != std::string::npos) {
      options.records.push_back({name == "--score", value.substr(0, colon), value.substr(colon + 1)});
    } else if (name == "--poll" && value == "yes") {
      options.polls = true;
    } else if (name == "--kill-at-statement") {
      options.killAtStatement = std::atol(value.c_str());
    } else {
      return false;
    }
  }
  return !options.documents.empty() && !options.bundle.empty() && !options.productKey.empty();
}

// What the client tells the game, said on standard output; the approval question is the game's to
// show (its own screen), and is noted for the driver to answer.
class GameDelegate final : public ns::Object, public ZuraDuzavDelegate {
 public:
  void userLoggedIn(const std::string& userId) override { say("login " + userId + " online"); }
  void offlineUserLoggedIn(const std::string& userId) override { say("login " + userId + " offline"); }
  void userLoggedOut(const std::string& userId) override { say("logout " + userId); }
  bool showCustomZuraDuzavApprovalScreen() override {
    say("asked");
    asked = true;
    return true;
  }
  bool asked = false;
};

// The player's steps that wait for the server: true while one has not ended.
bool gFlowInFlight = false;

bool isIdle() {
  const ZDProvider* provider = ZuraDuzav::provider();
  return !gFlowInFlight && !ZuraDuzav::isBootstrapInFlight() &&
         (provider == nullptr || provider->pendingCount() == 0);
}

// Runs the main loop until the client has been idle for kQuiet; false when kBound passed first.
bool runUntilQuiet(const std::chrono::steady_clock::time_point& deadline) {
  ns::RunLoop& loop = ns::RunLoop::main();
  auto quietSince = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < deadline) {
    loop.waitAndRunOnce(kLoopStep);
    const auto now = std::chrono::steady_clock::now();
    if (!isIdle()) {
      quietSince = now;
    } else if (now - quietSince >= kQuiet) {
      return true;
    }
  }
  return false;
}

// The notices shown since the last call, said on standard output.
void sayNotices() {
  static size_t said = 0;
  const std::vector<ZDRecordingNoticeCentre::Call>& calls =
      ZDRecordingNoticeCentre::sharedInstance()->calls();
  for (; said < calls.size(); ++said) {
    const ZDRecordingNoticeCentre::Call& call = calls[said];
    if (!call.operation.starts_with("show") || !call.notice) continue;
    std::string line = "notice " + call.notice->notificationText();
    if (const auto* unlocked =
            dynamic_cast<const ZDUnlockedAchievementNotificationData*>(call.notice.get())) {
      const ns::Ref<ZDAchievement>& achievement = unlocked->unlockedAchievement();
      line += " " + (achievement ? achievement->achievementId() : std::string("?")) + " " +
              ns::format("%f", unlocked->percentComplete());
    }
    say(line);
  }
}

// The end of the login pages: the player goes on through them, and the flow closes.
void endLoginFlow() {
  ZuraDuzav::dismissRootControllerOrItsModal();
  gFlowInFlight = false;
}

void logInAfterTheLoginPage(bool newAccount, const std::optional<std::string>& userId) {
  auto [done, failed] = ZDCallOutcome::delegates([](const ns::Ref<ZDPaginatedSeries>&) { endLoginFlow(); },
                                                 [] { endLoginFlow(); });
  ZuraDuzav::doBootstrap(newAccount, userId, done, failed);
  ZuraDuzav::loginFailureToldByPage();
}

// "Use ZuraDuzav" on the approval page, then the login page: the device's accounts are looked up
// and the login made as one of them, or as a new one when there is none.
void approveAndLogIn() {
  gFlowInFlight = true;
  ZuraDuzav::userDidApproveRivez(true);
  if (!ZuraDuzav::isServerConfigured()) {
    endLoginFlow();
    return;
  }
  auto [found, failed] = ZDCallOutcome::delegates(
      [](const ns::Ref<ZDPaginatedSeries>& series) {
        const std::vector<ns::Ref<ZDUser>> users =
            ZDUser::_extractUsersFromPaginatedSeries(ns::Value(ns::Ref<ns::Object>(series)));
        if (users.empty()) {
          logInAfterTheLoginPage(true, std::nullopt);
        } else {
          logInAfterTheLoginPage(false, users.front()->resourceId());
        }
      },
      [] { endLoginFlow(); });
  ZDUserService::findUsersForLocalDeviceOnSuccess(found, failed);
}

// The e-mail sign-in page: its form, then, once the server took it, a login as that account.
void signIn(const std::string& email, const std::string& password) {
  gFlowInFlight = true;
  if (!ZuraDuzav::hasUserApprovedRivez()) ZuraDuzav::setUserApprovedRivez();
  ZDHttpNestedQueryStringWriter form;
  form.addAsciiParameter("credential[email]", email);
  form.addAsciiParameter("credential[password]", password);
  form.addAsciiParameter("udid", ZDDeviceIdentifier::uniqueIdentifier());
  form.addAsciiParameter("credential_type", "http_basic");
  auto [taken, refused] = ZDCallOutcome::delegates(
      [](const ns::Ref<ZDPaginatedSeries>&) {
        if (ZDProvider* provider = ZuraDuzav::provider()) provider->destroyLocalCredentials();
        logInAfterTheLoginPage(false, std::nullopt);
      },
      [] {
        say("sign-in refused");
        gFlowInFlight = false;
      });
  ZDProvider* provider = ZuraDuzav::provider();
  if (provider == nullptr ||
      !provider->performAction("session.xml", form.getQueryParametersAsMPURLRequestParameters(), "POST",
                               taken, refused, 0, nullptr, false)) {
    say("sign-in refused");
    gFlowInFlight = false;
  }
}

// The player's account step after the start's login.
void actOnAccount(const std::string& account) {
  say("account " + account.substr(0, account.find(':')));
  if (account == "logout") {
    ZuraDuzav::logoutUser();
  } else if (account == "new") {
    gFlowInFlight = true;
    if (!ZuraDuzav::hasUserApprovedRivez()) ZuraDuzav::userDidApproveRivez(true);
    logInAfterTheLoginPage(true, std::nullopt);
  } else if (account.starts_with("sign-in:")) {
    const std::string credentials = account.substr(8);
    const size_t colon = credentials.find(':');
    signIn(credentials.substr(0, colon), colon == std::string::npos ? "" : credentials.substr(colon + 1));
  }
}

// Makes the record as the game does, and says whether the client kept it and as whose.
void make(const Record& record) {
  const std::string userId = ZuraDuzav::lastLoggedInUserId();
  const std::string what = (record.isScore ? "score " : "unlock ") + record.id + " " + record.value + " ";
  if (record.isScore) {
    auto [kept, lost] = ZDCallOutcome::delegates(
        [what, userId](const ns::Ref<ZDPaginatedSeries>&) { say(what + "kept " + userId); },
        [what, userId] { say(what + "lost " + userId); });
    ZDHighScoreService::setHighScore(ns::longLongValue(record.value), record.id, kept, lost);
    return;
  }
  const double percent = std::strtod(record.value.c_str(), nullptr);
  ZDAchievementService::updateAchievement(record.id, percent, true);
  const bool kept =
      ZDAchievementService::getPercentComplete(record.id, userId) >= static_cast<float>(percent);
  say(what + (kept ? "kept " : "lost ") + userId);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: pathsdriver --documents DIR --bundle DIR --product-key K --product-secret S "
                 "[--server-url URL --ca-file FILE] [--answer yes|no] [--account logout|new|"
                 "sign-in:EMAIL:PASSWORD] [--score BOARD:VALUE]... [--unlock ID:PERCENT]... "
                 "[--poll yes] [--kill-at-statement N]\n");
    return 2;
  }
  std::error_code ignored;
  std::filesystem::create_directories(options.documents, ignored);
  const plat::FolderLock lock(options.documents);
  if (!lock.held()) {
    say("refused in use");
    return 4;
  }
  // The log of the last run alone, as the game keeps it.
  if (std::freopen((std::filesystem::path(options.documents) / "log.txt").c_str(), "w", stderr) == nullptr)
    return 2;
  const test_support::StatementKill kill(options.killAtStatement);

  const test_support::TestDocuments documents(options.documents);
  plat::Paths::setBundleRoot(options.bundle);
  if (!options.caFile.empty()) ns::URLConnection::setTrustedCertificatesFile(options.caFile);
  // With no URL the add-on leaves the client's placeholder: no server is configured.
  ZDServerUrlAddOn serverUrl;
  serverUrl.url = options.serverUrl;
  const zd_test::ScopedAddOnRegistration registration(serverUrl);
  ZDRecordingNoticeCentre::install();
  auto game = ns::make<GameDelegate>();
  ZuraDuzav::initializeWithProductKey(options.productKey, options.productSecret, "Free Kick",
                                      ns::Dictionary(),
                                      ZDDelegatesContainer::containerWithZuraDuzavDelegate(game, game, game));
  say("started");

  const auto deadline = std::chrono::steady_clock::now() + kBound;
  bool quiet = runUntilQuiet(deadline);
  if (quiet && game->asked) {
    if (options.approves) {
      approveAndLogIn();
    } else {
      ZuraDuzav::userDidApproveRivez(false);
    }
    quiet = runUntilQuiet(deadline);
  }
  sayNotices();
  if (quiet && !options.account.empty()) {
    actOnAccount(options.account);
    quiet = runUntilQuiet(deadline);
  }
  for (const Record& record : options.records) {
    if (!quiet) break;
    make(record);
    quiet = runUntilQuiet(deadline);
    sayNotices();
  }
  if (quiet && options.polls) {
    ZuraDuzav::forceImmediatePoll();
    quiet = runUntilQuiet(deadline);
  }
  const ZDAnnouncementService* announcements = ZDAnnouncementService::sharedInstance();
  if (quiet && announcements != nullptr && announcements->announcements() != nullptr)
    say("announcements " + std::to_string(announcements->announcements()->count()));
  say(quiet ? "idle" : "timeout");
  ZuraDuzav::shutdown();
  return quiet ? 0 : 3;
}
