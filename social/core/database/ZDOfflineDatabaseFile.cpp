// ZDOfflineDatabaseFile: the folder, the open, the quick check and the setting aside.
#include "social/core/database/ZDOfflineDatabaseFile.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/plat/files/SetAside.h"
#include "social/foundation/common/ZDLog.h"

namespace {

constexpr mode_t kFolderMode = 0700;
// How long a statement waits for a lock another connection holds before it fails as busy: enough
// for another process's short transaction, short enough that a write of a few statements does not
// hold the main thread for long.
constexpr int kBusyTimeoutMilliseconds = 500;

// Creates the folder and every missing folder above it.
bool createFolders(const std::filesystem::path& folder) {
  std::error_code error;
  if (folder.empty() || std::filesystem::is_directory(folder, error)) return true;
  if (!createFolders(folder.parent_path())) return false;
  if (::mkdir(folder.c_str(), kFolderMode) == 0 || errno == EEXIST) return true;
  ZDLog("The offline database's folder %s cannot be created: %s", folder.c_str(), std::strerror(errno));
  return false;
}

sqlite3* openConnection(const std::filesystem::path& path) {
  sqlite3* database = nullptr;
  if (sqlite3_open(path.c_str(), &database) == SQLITE_OK) {
    sqlite3_busy_timeout(database, kBusyTimeoutMilliseconds);
    return database;
  }
  ZDLog("The offline database %s cannot be opened: %s", path.c_str(),
        database != nullptr ? sqlite3_errmsg(database) : "out of memory");
  // A failed open still allocates a connection, which only close gives back.
  sqlite3_close(database);
  return nullptr;
}

bool isDamageCode(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Whether the quick check finds the file damaged. A file that is only busy or unreadable for now is
// not damaged: it is left where it is.
bool isDamaged(sqlite3* database) {
  sqlite3_stmt* check = nullptr;
  int code = sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &check, nullptr);
  bool damaged = isDamageCode(code);
  if (code == SQLITE_OK) {
    code = sqlite3_step(check);
    if (code == SQLITE_ROW) {
      const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      damaged = verdict == nullptr || std::strcmp(verdict, "ok") != 0;
    } else {
      damaged = isDamageCode(code);
    }
  }
  sqlite3_finalize(check);
  return damaged;
}

}  // namespace

sqlite3* ZDOfflineDatabaseFile::open(const std::filesystem::path& path) {
  if (!createFolders(path.parent_path())) return nullptr;
  sqlite3* database = openConnection(path);
  if (database == nullptr || !isDamaged(database)) return database;
  sqlite3_close(database);
  // The journal and the other files SQLite keeps beside a database go along: a journal must never
  // meet the fresh database.
  const std::optional<std::filesystem::path> kept = plat::SetFileAside(path, {"-journal", "-wal", "-shm"});
  if (!kept) {
    ZDLog("The damaged offline database %s cannot be set aside: %s", path.c_str(), std::strerror(errno));
    return nullptr;
  }
  ZDLog("The offline database %s was damaged: kept as %s, a fresh one replaces it", path.c_str(), kept->c_str());
  return openConnection(path);
}
