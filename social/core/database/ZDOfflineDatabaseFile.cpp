// ZDOfflineDatabaseFile: the folder, copies of its own, the open, the quick check and the setting
// aside.
#include "social/core/database/ZDOfflineDatabaseFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/plat/files/Folders.h"
#include "platform/plat/files/OwnFile.h"
#include "platform/plat/files/Paths.h"
#include "platform/plat/files/SetAside.h"
#include "social/foundation/common/ZDLog.h"

namespace {

// The files SQLite keeps beside a database: the rollback journal, and the write-ahead log and its index.
constexpr std::initializer_list<const char*> kCompanionSuffixes = {"-journal", "-wal", "-shm"};
// How long a statement waits for a lock another connection holds before it fails as busy: enough
// for another process's short transaction, short enough that a write of a few statements does not
// hold the main thread for long.
constexpr int kBusyTimeoutMilliseconds = 500;
// The bytes SQLite's connections lock to read the database (a shared lock on them keeps every writer
// out): 510 bytes from two past the pending byte, at 1 GiB, which no page of the file uses.
constexpr off_t kSharedLockStart = 0x40000000 + 2;
constexpr off_t kSharedLockBytes = 510;

// Where the file is, spelt as the caller named it (for log lines) and in its folder with every link
// followed: SQLite, refusing links, refuses one in any folder above the file too, while only one in
// the file's own place is to be refused.
struct DatabasePlace {
  std::filesystem::path named;
  std::filesystem::path file;

  // `named` with its companion's suffix, spelt as named or in the resolved folder.
  std::filesystem::path namedCompanion(const char* suffix) const { return withSuffix(named, suffix); }
  std::filesystem::path companion(const char* suffix) const { return withSuffix(file, suffix); }
  // A file beside the database, spelt as the caller named the database.
  std::filesystem::path namedBeside(const std::filesystem::path& besideFile) const {
    return named.parent_path() / besideFile.filename();
  }

  static std::filesystem::path withSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
  }
};

// Creates the folder and every missing folder above it. False (logged) when it cannot be.
bool createFolders(const std::filesystem::path& folder) {
  const std::string problem = plat::makeFolders(folder);
  if (problem.empty()) return true;
  ZDLog("The offline database's folder %s cannot be made: %s", folder.c_str(), problem.c_str());
  return false;
}

// The place of the database named `path`, its folder resolved; nothing (logged) when the folder cannot be.
std::optional<DatabasePlace> placeOf(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::canonical(
      path.has_parent_path() ? path.parent_path() : std::filesystem::path("."), error);
  if (error) {
    ZDLog("The offline database's folder %s cannot be found: %s", path.parent_path().c_str(),
          error.message().c_str());
    return std::nullopt;
  }
  return DatabasePlace{path, folder / path.filename()};
}

sqlite3* openConnection(const DatabasePlace& place) {
  sqlite3* database = nullptr;
  // A link in the database's place is refused, never followed to a file it would make a database of.
  if (sqlite3_open_v2(place.file.c_str(), &database,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                      nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(database, kBusyTimeoutMilliseconds);
    return database;
  }
  ZDLog("The offline database %s cannot be opened: %s", place.named.c_str(),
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

// Sets the database aside with the files SQLite keeps beside it: a journal must never meet the fresh
// database. False (logged) when it cannot be.
bool setAside(const DatabasePlace& place, const std::string& why) {
  const std::optional<std::filesystem::path> kept = plat::SetFileAside(place.file, kCompanionSuffixes);
  if (!kept) {
    ZDLog("The offline database %s %s and cannot be set aside: %s", place.named.c_str(), why.c_str(),
          std::strerror(errno));
    return false;
  }
  ZDLog("The offline database %s %s: kept as %s, a fresh one replaces it", place.named.c_str(), why.c_str(),
        place.namedBeside(*kept).c_str());
  return true;
}

// Sets aside whatever is in the place of the database or one of its companions that is no regular
// file (a link, a FIFO, a device, a folder): SQLite writes them in place. A companion goes alone, so
// the database keeps its contents. False (logged) when one cannot be.
bool setAsideWhatIsNoOwnFile(const DatabasePlace& place) {
  const std::string problem = plat::ownFileProblem(place.file);
  if (!problem.empty()) return setAside(place, "is no file of its own (" + problem + ")");
  for (const char* suffix : kCompanionSuffixes) {
    const std::filesystem::path companion = place.companion(suffix);
    const std::string companionProblem = plat::ownFileProblem(companion);
    if (companionProblem.empty()) continue;
    const std::optional<std::filesystem::path> kept = plat::SetFileAside(companion);
    if (!kept) {
      ZDLog("The offline database's %s is no file of its own (%s) and cannot be set aside: %s",
            place.namedCompanion(suffix).c_str(), companionProblem.c_str(), std::strerror(errno));
      return false;
    }
    ZDLog("The offline database's %s is no file of its own (%s): kept as %s",
          place.namedCompanion(suffix).c_str(), companionProblem.c_str(), place.namedBeside(*kept).c_str());
  }
  return true;
}

// A read lock on the database as SQLite's readers take one, held while it lives, so that no other
// connection (another process's, through the file's other name) writes the file meanwhile. An open
// file description's lock: closing another descriptor of the file does not let it go.
class SharedDatabaseLock {
 public:
  explicit SharedDatabaseLock(const std::filesystem::path& file)
      : descriptor_(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)) {
    // No database yet: nobody writes it.
    if (descriptor_ < 0) {
      held_ = errno == ENOENT;
      return;
    }
    struct flock range {};
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET;
    range.l_start = kSharedLockStart;
    range.l_len = kSharedLockBytes;
    // A writer holds the bytes only while it commits: waited for as a statement would wait.
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMilliseconds);
    while (!(held_ = ::fcntl(descriptor_, F_OFD_SETLK, &range) == 0) &&
           (errno == EAGAIN || errno == EACCES) && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~SharedDatabaseLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  SharedDatabaseLock(const SharedDatabaseLock&) = delete;
  SharedDatabaseLock& operator=(const SharedDatabaseLock&) = delete;

  bool held() const { return held_; }

 private:
  int descriptor_;
  bool held_ = false;
};

// Gives the database and each companion that has another name too (a backup made with `cp -al`) a
// copy of its own, whole, before SQLite writes them in place: the other name keeps the file as it
// was, and the database keeps its contents. The copies are made under a reader's lock on the
// database. False (logged) when one cannot be made.
bool takeOwnCopies(const DatabasePlace& place) {
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> shared;  // file, as named
  if (plat::hasAnotherName(place.file)) shared.emplace_back(place.file, place.named);
  for (const char* suffix : kCompanionSuffixes) {
    if (plat::hasAnotherName(place.companion(suffix)))
      shared.emplace_back(place.companion(suffix), place.namedCompanion(suffix));
  }
  if (shared.empty()) return true;
  const SharedDatabaseLock lock(place.file);
  if (!lock.held()) {
    ZDLog("The offline database %s has another name (a hard link) and cannot be read to be copied: %s",
          place.named.c_str(), std::strerror(errno));
    return false;
  }
  for (const auto& [file, named] : shared) {
    const std::string problem = plat::takeOwnCopy(file, plat::OwnCopyContents::Kept);
    if (problem.empty()) continue;
    ZDLog("The offline database's file %s cannot be written in place: %s", named.c_str(), problem.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path ZDOfflineDatabaseFile::inDocuments() {
  return plat::Paths::documentsDirectory() / kFileName;
}

std::vector<std::filesystem::path> ZDOfflineDatabaseFile::files(const std::filesystem::path& path) {
  std::vector<std::filesystem::path> files{path};
  for (const char* suffix : kCompanionSuffixes) files.push_back(DatabasePlace::withSuffix(path, suffix));
  return files;
}

sqlite3* ZDOfflineDatabaseFile::open(const std::filesystem::path& path) {
  if (!createFolders(path.parent_path())) return nullptr;
  const std::optional<DatabasePlace> place = placeOf(path);
  if (!place || !setAsideWhatIsNoOwnFile(*place) || !takeOwnCopies(*place)) return nullptr;
  sqlite3* database = openConnection(*place);
  if (database == nullptr || !isDamaged(database)) return database;
  sqlite3_close(database);
  if (!setAside(*place, "was damaged")) return nullptr;
  return openConnection(*place);
}
