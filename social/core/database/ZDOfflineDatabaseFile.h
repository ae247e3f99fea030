// ZDOfflineDatabaseFile: opens the file of the offline database so that start-up always ends with a
// usable database when one can be had: the documents folder is created when it is missing, and a
// file that is damaged (not a database, or failing SQLite's quick check) is set aside beside it as
// "<name>.bad" (or "<name>.bad.1", ".bad.2", ... when taken), with its journal, and a fresh database
// takes its place. So is anything in the database's place that is no regular file (a link, a FIFO, a
// device, a folder; a link is never followed), and such a thing in the place of its journal is set
// aside alone. The folders above the file may be reached through links. A database or journal that
// has another name too (a hard link: a backup made with `cp -al`) is given a copy of its own, whole,
// before anything is written, so the other name keeps the file as it was and the database its rows.
// Each step that fails is logged. A statement that meets another connection's lock (another process
// on the same file) waits for it up to half a second before it fails as busy.
#pragma once

#include <filesystem>
#include <vector>

struct sqlite3;

class ZDOfflineDatabaseFile {
 public:
  // The database's name in the documents directory.
  static constexpr const char* kFileName = "rivez_offline";
  // Where the client keeps it: kFileName in plat::Paths' documents directory.
  static std::filesystem::path inDocuments();

  // The open connection (the caller closes it), or null when no database can be opened there.
  // Folders it creates get mode 0700 (plat::makeFolders).
  static sqlite3* open(const std::filesystem::path& path);

  // Every file that the database at `path` is written in: the database, its rollback journal, and
  // its write-ahead log and that log's index.
  static std::vector<std::filesystem::path> files(const std::filesystem::path& path);
};
