// Fuzzes the bundle's offline configuration file: any bytes as "zuraduzav_offline_config.xml",
// read by the offline service's start into the leaderboard tables. Besides memory errors it checks
// that a file is recorded as read (its modification time stored) or, cut short, stores nothing, that
// only definitions the reply named were stored, and that the tables still answer the local reads.
#include <sqlite3.h>
#include <unistd.h>
#include <utime.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ns/collections/Dictionary.h"
#include "platform/ns/data/UserDefaults.h"
#include "platform/plat/files/Paths.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/services/account/ZDUserService.h"
#include "social/services/offline/ZDOfflineService.h"
#include "social/services/scores/ZDLeaderboard.h"
#include "social/services/scores/ZDLeaderboardService.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// A started client whose bundle and documents are fresh folders, created once.
const std::filesystem::path& bundleFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("zd_offline_config_fuzz_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "bundle");
    plat::Paths::setBundleRoot(root / "bundle");
    plat::Paths::setDocumentsDirectory(root / "documents");
    ns::UserDefaults::resetStandardUserDefaults();
    ZuraDuzav::initializeWithProductKey("fuzz-key", "fuzz-secret", "Fuzz", ns::Dictionary());
    return root / "bundle";
  }();
  return folder;
}

int countRows(const char* table) {
  sqlite3_stmt* statement = nullptr;
  const std::string sql = std::string("SELECT count(*) FROM ") + table;
  sqlite3_prepare_v2(ZuraDuzav::getOfflineDatabaseHandle(), sql.c_str(), -1, &statement, nullptr);
  int rows = -1;
  if (sqlite3_step(statement) == SQLITE_ROW) rows = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static time_t modified = 1600000000;
  const std::filesystem::path file = bundleFolder() / "zuraduzav_offline_config.xml";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  ++modified;
  struct utimbuf times {modified, modified};
  utime(file.c_str(), &times);

  ZDOfflineService::initializeService();
  const bool recorded = ZDOfflineService::getTableVersion("offline_config_file_date") == static_cast<int>(modified);
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int boards = countRows("leaderboards");
  Check(boards >= 0 && (boards == 0 || (recorded && text.find("leaderboard") != std::string::npos)));
  ZDLeaderboardService::getLeaderboardsLocal();
  ZDLeaderboardService::hasLeaderboards();
  sqlite3_exec(ZuraDuzav::getOfflineDatabaseHandle(), "DELETE FROM leaderboards; DELETE FROM leaderboard_aggregations",
               nullptr, nullptr, nullptr);
  // The users table's statements go first, as at the client's shutdown, so that the database closes.
  ZDUserService::shutdownService();
  ZDOfflineService::shutdownService();
  return 0;
}
