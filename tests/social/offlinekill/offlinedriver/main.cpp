// offlinedriver: the social client as the game's bridge drives it, in a process of its own that a
// test can kill. It starts the client on a documents folder with the player's approval, points it
// at a server, posts the given scores and unlocks one by one, and runs until every one of them is
// stored and nothing is left pending in the offline database.
//
//   offlinedriver --documents DIR --bundle DIR --server-url URL --log FILE [--gap-ms N]
//                 [--score BOARD:SCORE]... [--unlock ID]... [--kill-at-statement N]
//
// Standard output, one line each, flushed: "started" once start-up returned, "score BOARD SCORE"
// and "unlock ID" once the client stored it, then "empty" (exit 0) or "timeout" (exit 3).
// --kill-at-statement N: the process kills itself (SIGKILL) before the N-th SQL statement of its
// start-up. The client's own log goes to FILE.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/runloop/RunLoop.h"
#include "platform/ns/strings/StringConversions.h"
#include "platform/plat/files/Paths.h"
#include "social/core/facade/ZDDelegatesContainer.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDCallbackable.h"
#include "social/services/achievements/ZDAchievementService.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "tests/social/core/ZDScopedAddOnRegistration.h"
#include "tests/social/core/ZDServerUrlAddOn.h"
#include "tests/support/StatementKill.h"
#include "tests/support/TestDocuments.h"

namespace {

// Long enough for a loaded machine: a run that empties its queue says so at once.
constexpr int kTimeoutSeconds = 120;
constexpr double kCheckInterval = 0.02;

struct Item {
  bool isScore = false;
  std::string board;  // or the achievement id
  long long score = 0;
};

struct Options {
  std::string documents;
  std::string bundle;
  std::string serverUrl;
  std::string log;
  double gap = 0.01;
  std::deque<Item> items;
  long killAtStatement = 0;
};

// Hears whether the client stored a score.
class ScoreOutcome final : public ns::Object, public ZDCallbackable {
 public:
  bool canReceiveCallbacksNow() override { return true; }
  void stored(const ns::Value&, const ns::Value&) { wasStored = true; }
  void refused(const ns::Value&, const ns::Value&) {}
  bool wasStored = false;
};

void say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

bool parse(int argc, char** argv, Options& options) {
  for (int index = 1; index + 1 < argc; index += 2) {
    const std::string name = argv[index];
    const std::string value = argv[index + 1];
    if (name == "--documents") {
      options.documents = value;
    } else if (name == "--bundle") {
      options.bundle = value;
    } else if (name == "--server-url") {
      options.serverUrl = value;
    } else if (name == "--log") {
      options.log = value;
    } else if (name == "--gap-ms") {
      options.gap = std::atof(value.c_str()) / 1000.0;
    } else if (name == "--kill-at-statement") {
      options.killAtStatement = std::atol(value.c_str());
    } else if (name == "--unlock") {
      options.items.push_back(Item{false, value, 0});
    } else if (name == "--score" && value.find(':') != std::string::npos) {
      const size_t colon = value.find(':');
      options.items.push_back(Item{true, value.substr(0, colon), ns::longLongValue(value.substr(colon + 1))});
    } else {
      return false;
    }
  }
  return !options.documents.empty() && !options.bundle.empty() && !options.serverUrl.empty() && !options.log.empty();
}

bool isSignedIn() { return ns::longLongValue(ZuraDuzav::lastLoggedInUserId()) > 0; }

// Stores one item as the game would post it; true when the client kept it.
bool post(const Item& item) {
  if (item.isScore) {
    auto outcome = ns::make<ScoreOutcome>();
    ZDHighScoreService::setHighScore(item.score, item.board, ZDDelegate(outcome.get(), &ScoreOutcome::stored),
                                     ZDDelegate(outcome.get(), &ScoreOutcome::refused));
    if (outcome->wasStored) say("score " + item.board + " " + std::to_string(item.score));
    return outcome->wasStored;
  }
  // Before the first login the client keeps no unlock: the game awards it again later.
  ZDAchievementService::updateAchievement(item.board, 100.0, true);
  const bool stored = ZDAchievementService::getPercentComplete(item.board, ZuraDuzav::lastLoggedInUserId()) == 100.0;
  if (stored) say("unlock " + item.board);
  return stored;
}

long long pendingRows() {
  sqlite3* database = ZuraDuzav::getOfflineDatabaseHandle();
  sqlite3_stmt* count = nullptr;
  long long pending = -1;
  if (database != nullptr &&
      sqlite3_prepare_v2(database,
                         "SELECT (SELECT count(*) FROM high_scores WHERE server_sync_at IS NULL) + (SELECT count(*) "
                         "FROM unlocked_achievements WHERE server_sync_at IS NULL)",
                         -1, &count, nullptr) == SQLITE_OK &&
      sqlite3_step(count) == SQLITE_ROW) {
    pending = sqlite3_column_int64(count, 0);
  }
  sqlite3_finalize(count);
  return pending;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: offlinedriver --documents DIR --bundle DIR --server-url URL --log FILE "
                         "[--gap-ms N] [--score BOARD:SCORE]... [--unlock ID]... [--kill-at-statement N]\n");
    return 2;
  }
  if (std::freopen(options.log.c_str(), "a", stderr) == nullptr) return 2;
  // Only the start-up's statements are counted.
  test_support::StatementKill kill(options.killAtStatement);

  const test_support::TestDocuments documents(options.documents);
  plat::Paths::setBundleRoot(options.bundle);
  ns::UserDefaults::standardUserDefaults().setObject("YES", ZuraDuzav::kApprovalKey);
  ZDServerUrlAddOn serverUrl;
  serverUrl.url = options.serverUrl;
  const zd_test::ScopedAddOnRegistration registration(serverUrl);
  ZuraDuzav::initializeWithProductKey("offline-driver-key", "offline-driver-secret", "Free Kick", ns::Dictionary(),
                                      nullptr);
  kill.stopCounting();
  say("started");

  ns::RunLoop& loop = ns::RunLoop::main();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
  auto nextPost = std::chrono::steady_clock::now();
  std::vector<Item> refused;
  int result = 3;
  while (std::chrono::steady_clock::now() < deadline) {
    loop.waitAndRunOnce(kCheckInterval);
    if (std::chrono::steady_clock::now() >= nextPost && !options.items.empty()) {
      const Item item = options.items.front();
      options.items.pop_front();
      if (!post(item)) refused.push_back(item);
      nextPost = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(options.gap));
    }
    if (!options.items.empty() || !isSignedIn()) continue;
    // Once signed in, what the client refused before is posted again, as the game would.
    for (const Item& item : refused) options.items.push_back(item);
    refused.clear();
    if (options.items.empty() && pendingRows() == 0) {
      result = 0;
      break;
    }
  }
  say(result == 0 ? "empty" : "timeout");
  ZuraDuzav::shutdown();
  return result;
}
