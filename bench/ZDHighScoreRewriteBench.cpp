// Rewriting the rows of an accepted batch of 10,000 high scores (one per board, each pending) as
// synchronised, the way the service does once the server has accepted a batch (the full local write
// per score, all in one transaction), side by side with raw SQLite REPLACE inserts of the same
// 10,000 rows over the same pending rows, in one transaction through one statement prepared before
// timing starts (as the service's are). Both shapes of board ids: dense (1..10,000) and 10 apart
// (10..100,000), the benchmark argument being the step.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/plat/files/Paths.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/common/ZDUser.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/resources/ZDPaginatedSeries.h"
#include "social/services/scores/ZDHighScore.h"
#include "social/services/scores/ZDHighScoreService.h"
#include "social/services/scores/ZDLeaderboardService.h"
#include "social/services/scores/ZDLeaderboard_Sync.h"

namespace {

constexpr int kScores = 10000;
constexpr const char* kUserId = "42";
constexpr const char* kAccountServer = "https://scores.test";
constexpr int kSparseStep = 10;

// The id of the index-th board (from 1) of the shape with ids step apart.
std::string boardId(int index, int step) { return std::to_string(index * step); }

// A started client with the offline services, the local user and kScores board definitions.
class OfflineClient {
 public:
  OfflineClient() {
    folder_ = std::filesystem::temp_directory_path() / ("zd_rewrite_bench_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "bundle");
    plat::Paths::setBundleRoot(folder_ / "bundle");
    plat::Paths::setDocumentsDirectory(folder_ / "documents");
    ns::UserDefaults::resetStandardUserDefaults();
    // The local user's scores are kept under the account's server.
    ns::UserDefaults::standardUserDefaults().setObject(kAccountServer, ZuraDuzavUserOptionAccountServer);
    ZuraDuzav::initializeWithProductKey("bench-key", "bench-secret", "Bench", ns::Dictionary());
    auto user = ns::make<ZDUser>();
    user->setResourceId(std::string(kUserId));
    ZuraDuzav::setLocalUser(user);
    ZDOfflineService::initializeService();
    ZDLeaderboardService::initializeService();
    ZDHighScoreService::initializeService();
    ZDUserService::initializeService();
    ZDResourceArray boards;
    // The boards of both shapes.
    for (int board = 1; board <= kScores * kSparseStep; ++board) {
      if (board > kScores && board % kSparseStep != 0) continue;
      auto definition = ns::make<ZDLeaderboard_Sync>();
      definition->setResourceId(std::to_string(board));
      definition->setDescendingSortOrderText("1");
      definition->setActiveText("1");
      boards.push_back(definition);
    }
    ZDLeaderboardService::synchLeaderboardsList(boards, {}, std::nullopt, false);
  }

  ~OfflineClient() {
    ZDUserService::shutdownService();
    ZDHighScoreService::shutdownService();
    ZDLeaderboardService::shutdownService();
    ZDOfflineService::shutdownService();
    ZuraDuzav::shutdown();
    std::filesystem::remove_all(folder_);
  }

  static sqlite3* database() { return ZuraDuzav::getOfflineDatabaseHandle(); }

  // Empties the table and writes one pending score per board of the shape.
  static void resetScores(int step) {
    sqlite3_exec(database(), "DELETE FROM high_scores", nullptr, nullptr, nullptr);
    sqlite3_exec(database(), "BEGIN", nullptr, nullptr, nullptr);
    for (int board = 1; board <= kScores; ++board) {
      const std::string insert = "INSERT INTO high_scores (server, user_id, leaderboard_id, score) VALUES ('" +
                                 std::string(kAccountServer) + "', 42, " + boardId(board, step) + ", " +
                                 std::to_string(1000 + board) + ")";
      sqlite3_exec(database(), insert.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(database(), "COMMIT", nullptr, nullptr, nullptr);
  }

 private:
  std::filesystem::path folder_;
};

OfflineClient& client() {
  static OfflineClient sClient;
  return sClient;
}

// The server's reply to the batch: one accepted score per board.
ns::Ref<ZDPaginatedSeries> acceptedReply(int step) {
  auto user = ns::make<ZDUser>();
  user->setResourceId(std::string(kUserId));
  ZDPaginatedSeries::Objects scores;
  for (int board = 1; board <= kScores; ++board) {
    ns::Ref<ZDHighScore> score = ZDHighScore::forSubmission(1000 + board);
    score->setLeaderboardId(boardId(board, step));
    score->setUser(user);
    scores.push_back(score);
  }
  return ZDPaginatedSeries::paginatedSeriesFromArray(scores);
}

void BM_RewriteAcceptedBatch(benchmark::State& state) {
  client();
  const int step = static_cast<int>(state.range(0));
  const ns::Value reply{ns::Ref<ns::Object>(acceptedReply(step))};
  ZDHighScoreService* service = ZDHighScoreService::sharedInstance();
  for (auto _ : state) {
    state.PauseTiming();
    OfflineClient::resetScores(step);
    state.ResumeTiming();
    service->_uploadBlobs(reply, ns::Value());
  }
  state.SetItemsProcessed(state.iterations() * kScores);
}

void BM_RawInsertsInOneTransaction(benchmark::State& state) {
  client();
  sqlite3* database = OfflineClient::database();
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(database,
                     "REPLACE INTO high_scores (user_id, leaderboard_id, score, display_text, custom_data, blob, "
                     "server_sync_at) VALUES (?, ?, ?, ?, NULL, NULL, ?)",
                     -1, &insert, nullptr);
  const int step = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // The same pending rows the rewrite starts from, so each REPLACE replaces a row as the rewrite does.
    OfflineClient::resetScores(step);
    state.ResumeTiming();
    sqlite3_exec(database, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    for (int board = 1; board <= kScores; ++board) {
      const std::string score = std::to_string(1000 + board);
      sqlite3_bind_text(insert, 1, kUserId, -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, boardId(board, step).c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 3, score.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 4, score.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 5, "1700000000", -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(insert);
  state.SetItemsProcessed(state.iterations() * kScores);
}

// Each iteration ends in a commit whose flush to disk varies a lot on a busy machine, so both sides
// take the same, larger number of iterations, and the CPU-time ratio is the steadier figure.
constexpr int kIterations = 12;
BENCHMARK(BM_RawInsertsInOneTransaction)->ArgName("step")->Arg(1)->Arg(kSparseStep)->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_RewriteAcceptedBatch)->ArgName("step")->Arg(1)->Arg(kSparseStep)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

}  // namespace
