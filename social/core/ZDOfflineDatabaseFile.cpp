// ZDOfflineDatabaseFile: the folder, the open, the quick check and the setting aside.
#include "core/ZDOfflineDatabaseFile.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "foundation/common/ZDLog.h"

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr int kMaximumKeptFiles = 100;
// The files SQLite keeps beside a database; a kept file takes them along so that a journal never
// meets the fresh database.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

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
  if (sqlite3_open(path.c_str(), &database) == SQLITE_OK) return database;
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

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

// Moves the file (and its companions) to the first free kept name. A hard link first, so that a
// kept file is never overwritten and a kill in between leaves the file in place.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& path) {
  for (int attempt = 0; attempt < kMaximumKeptFiles; ++attempt) {
    const std::filesystem::path kept =
        withSuffix(path, attempt == 0 ? std::string(".bad") : ".bad." + std::to_string(attempt));
    if (::link(path.c_str(), kept.c_str()) != 0) {
      if (errno == EEXIST) continue;
      break;
    }
    for (const char* suffix : kCompanionSuffixes) {
      const std::filesystem::path companion = withSuffix(path, suffix);
      if (::access(companion.c_str(), F_OK) == 0) ::rename(companion.c_str(), withSuffix(kept, suffix).c_str());
    }
    if (::unlink(path.c_str()) == 0) return kept;
    break;
  }
  ZDLog("The damaged offline database %s cannot be set aside: %s", path.c_str(), std::strerror(errno));
  return std::nullopt;
}

}  // namespace

sqlite3* ZDOfflineDatabaseFile::open(const std::filesystem::path& path) {
  if (!createFolders(path.parent_path())) return nullptr;
  sqlite3* database = openConnection(path);
  if (database == nullptr || !isDamaged(database)) return database;
  sqlite3_close(database);
  const std::optional<std::filesystem::path> kept = setAside(path);
  if (!kept) return nullptr;
  ZDLog("The offline database %s was damaged: kept as %s, a fresh one replaces it", path.c_str(), kept->c_str());
  return openConnection(path);
}
