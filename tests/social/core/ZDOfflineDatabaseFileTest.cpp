// ZDOfflineDatabaseFile: whatever is in the place of the offline database or of its journal and is no
// file of its own (a link to a file elsewhere or to a name not there yet, a folder) is set aside as
// it is, with a line, and what it leads to is never made a database, written or made; the database
// opens fresh (or, for a journal, keeps its contents). A folder reached through links holds the
// database as a plain one does, and a database with a second name (a backup made with `cp -al`) is
// copied whole, its hot journal too, and never set aside: the backup keeps every byte; on a full disk
// it is left as it is, with a line that says why. A damaged database is set aside also where the file
// system has no hard links or RENAME_NOREPLACE (exFAT through FUSE), and a fresh one takes its place.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/plat/system/Log.h"
#include "social/core/database/ZDOfflineDatabaseFile.h"
#include "tests/support/FailingFileWrites.h"
#include "tests/support/FileSystemLacking.h"
#include "tests/support/FileText.h"
#include "tests/support/TestFolder.h"

namespace {

// The number of rows in `table`; -1 when it cannot be counted.
int RowCount(sqlite3* database, const char* table) {
  sqlite3_stmt* statement = nullptr;
  const std::string query = std::string("SELECT count(*) FROM ") + table;
  if (sqlite3_prepare_v2(database, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) return -1;
  const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  return count;
}

TEST(ZDOfflineDatabaseFile, WhatIsNoFileOfItsOwnInTheDatabasesPlaceOrItsJournalsIsSetAsideAndNeverWritten) {
  const std::filesystem::path folder = test_support::testFolder("offline_database_file");
  const std::filesystem::path database = folder / "rivez_offline";
  const std::filesystem::path victim = folder / "victim";
  const struct {
    const char* name;
    const char* entry;  // the name in whose place it stands
    std::function<void()> make;
    bool keepsRows;  // the database's contents stay (only a journal was set aside)
  } cases[] = {
      {"link to an empty file", "rivez_offline", [&] { std::filesystem::create_symlink(victim, database); },
       false},
      {"link to a name not there yet", "rivez_offline",
       [&] { std::filesystem::create_symlink(folder / "made-through", database); }, false},
      {"folder", "rivez_offline", [&] { std::filesystem::create_directories(database / "inside"); }, false},
      {"journal as a link", "rivez_offline-journal",
       [&] { std::filesystem::create_symlink(victim, folder / "rivez_offline-journal"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(victim).close();
    if (c.keepsRows) {
      sqlite3* first = ZDOfflineDatabaseFile::open(database);
      ASSERT_NE(first, nullptr);
      ASSERT_EQ(sqlite3_exec(first, "CREATE TABLE kept (x); INSERT INTO kept VALUES (1)", nullptr, nullptr,
                             nullptr),
                SQLITE_OK);
      sqlite3_close(first);
    }
    c.make();
    ::testing::internal::CaptureStderr();
    sqlite3* opened = ZDOfflineDatabaseFile::open(database);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(opened, nullptr) << log;
    const std::filesystem::path kept = folder / (std::string(c.entry) + ".bad");
    EXPECT_NE(log.find("is no file of its own"), std::string::npos) << log;
    EXPECT_NE(log.find("kept as " + kept.string()), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(kept))) << "set aside as it was";
    EXPECT_EQ(sqlite3_exec(opened, "CREATE TABLE IF NOT EXISTS kept (x); INSERT INTO kept VALUES (2)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(RowCount(opened, "kept"), c.keepsRows ? 2 : 1);
    sqlite3_close(opened);
    EXPECT_EQ(std::filesystem::file_size(victim), 0u) << "never made a database nor a journal";
    EXPECT_FALSE(std::filesystem::exists(folder / "made-through"));
  }
}

TEST(ZDOfflineDatabaseFile, AFolderReachedThroughLinksHoldsTheDatabaseAsAPlainOneDoes) {
  const std::filesystem::path base = test_support::testFolder("offline_database_file");
  const std::filesystem::path database = base / "documents" / "rivez_offline";
  const struct {
    const char* name;
    std::filesystem::path spelt;
  } cases[] = {
      {"the folder a link", base / "linked" / "rivez_offline"},
      {"a folder above it a link", base / "home" / "documents" / "rivez_offline"},
      // ".." after a link goes up from where the link leads, not from the link.
      {"a link, then ..", base / "deep" / ".." / ".." / "documents" / "rivez_offline"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "documents");
    std::filesystem::create_directories(base / "elsewhere" / "inner");
    std::filesystem::create_directory_symlink("documents", base / "linked");
    std::filesystem::create_directory_symlink(".", base / "home");
    std::filesystem::create_directory_symlink("elsewhere/inner", base / "deep");
    ::testing::internal::CaptureStderr();
    sqlite3* opened = ZDOfflineDatabaseFile::open(c.spelt);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(opened, nullptr) << log;
    EXPECT_EQ(log, "");
    EXPECT_EQ(
        sqlite3_exec(opened, "CREATE TABLE kept (x); INSERT INTO kept VALUES (1)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(opened);
    sqlite3* plain = ZDOfflineDatabaseFile::open(database);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(RowCount(plain, "kept"), 1) << "the rows are in the database the path leads to";
    sqlite3_close(plain);
    EXPECT_EQ(std::filesystem::symlink_status(base / "linked").type(), std::filesystem::file_type::symlink);
  }
}

TEST(ZDOfflineDatabaseFile,
     ADatabaseWithASecondNameIsCopiedWholeWithItsHotJournalAndTheBackupKeepsEveryByte) {
  const std::filesystem::path folder = test_support::testFolder("offline_database_file");
  const std::filesystem::path backup = folder.string() + "-backup";
  const std::filesystem::path database = folder / "rivez_offline";
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(backup);
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(backup);
  sqlite3* first = ZDOfflineDatabaseFile::open(database);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(sqlite3_exec(first, "CREATE TABLE kept (x); INSERT INTO kept VALUES (1), (2), (3)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(first);
  // A writer killed in the middle of a transaction that spilled into the file: a hot journal stays.
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    sqlite3* connection = nullptr;
    sqlite3_open(database.c_str(), &connection);
    sqlite3_exec(
        connection,
        "PRAGMA cache_size = 2; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < 300) INSERT INTO kept SELECT randomblob(1000) FROM n",
        nullptr, nullptr, nullptr);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ASSERT_GT(std::filesystem::file_size(folder / "rivez_offline-journal"), 0u) << "a hot journal";
  std::map<std::string, std::string> backedUp;
  for (const char* name : {"rivez_offline", "rivez_offline-journal"}) {
    std::filesystem::create_hard_link(folder / name, backup / name);
    backedUp[name] = test_support::fileText(backup / name);
  }

  ::testing::internal::CaptureStderr();
  sqlite3* opened = ZDOfflineDatabaseFile::open(database);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(opened, nullptr) << log;
  EXPECT_EQ(log, "");
  EXPECT_EQ(RowCount(opened, "kept"), 3) << "the copy holds the rows, the killed transaction rolled back";
  EXPECT_EQ(sqlite3_exec(opened, "INSERT INTO kept VALUES (4)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(opened);
  for (const auto& [name, bytes] : backedUp) {
    EXPECT_TRUE(test_support::fileText(backup / name) == bytes) << name << " is as it was";
    EXPECT_EQ(std::filesystem::hard_link_count(backup / name), 1u) << name;
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".bad"), std::string::npos) << entry.path();
  std::filesystem::remove_all(backup);
}

TEST(ZDOfflineDatabaseFile, ADatabaseWithASecondNameOnAFullDiskIsNeitherSetAsideNorLostAndTheLineSaysWhy) {
  const std::filesystem::path folder = test_support::testFolder("offline_database_file");
  const std::filesystem::path backup = folder.string() + "-backup";
  const std::filesystem::path database = folder / "rivez_offline";
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(backup);
  std::filesystem::create_directories(backup);
  sqlite3* first = ZDOfflineDatabaseFile::open(database);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(sqlite3_exec(first, "CREATE TABLE kept (x); INSERT INTO kept VALUES (1), (2)", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(first);
  std::filesystem::create_hard_link(database, backup / "rivez_offline");
  const std::string bytes = test_support::fileText(database);

  std::vector<std::string> lines;  // kept in memory: a full disk takes no captured output either
  {
    const plat::ScopedLogSink sink([&lines](plat::LogLevel, const char* line) { lines.emplace_back(line); });
    const test_support::FailingFileWrites fullDisk;
    sqlite3* opened = ZDOfflineDatabaseFile::open(database);
    EXPECT_EQ(opened, nullptr);
    sqlite3_close(opened);
  }
  ASSERT_EQ(lines.size(), 1u);
  const std::string said =
      "ZuraDuzav: The offline database's file " + database.string() +
      " cannot be written in place: it has another name (a hard link) and cannot be given a "
      "copy of its own: cannot write " +
      database.string() + ".tmp-";
  EXPECT_EQ(lines[0].rfind(said, 0), 0u) << lines[0];
  EXPECT_TRUE(lines[0].ends_with(": File too large")) << lines[0];
  EXPECT_TRUE(test_support::fileText(database) == bytes);
  EXPECT_TRUE(test_support::fileText(backup / "rivez_offline") == bytes);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename(), "rivez_offline") << "nothing set aside, no copy left";
  // With room again, the next start copies it and keeps its rows.
  sqlite3* later = ZDOfflineDatabaseFile::open(database);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(RowCount(later, "kept"), 2);
  sqlite3_close(later);
  std::filesystem::remove_all(backup);
}

TEST(ZDOfflineDatabaseFile, ADamagedDatabaseIsSetAsideAndReplacedWhereTheFileSystemHasNoHardLinks) {
  const std::filesystem::path folder = test_support::testFolder("offline_database_file");
  const std::filesystem::path database = folder / "rivez_offline";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string damaged(4096, 'x');
  std::ofstream(database) << damaged;
  // exFAT through FUSE: no RENAME_NOREPLACE, and links answer EPERM. 1: no database; 2: not fresh.
  const int status = test_support::runLacking({true, EPERM, 0}, [&database] {
    sqlite3* opened = ZDOfflineDatabaseFile::open(database);
    if (opened == nullptr) return 1;
    const bool fresh = sqlite3_exec(opened, "CREATE TABLE kept (x)", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(opened);
    return fresh ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(test_support::fileText(folder / "rivez_offline.bad") == damaged);
  sqlite3* reopened = ZDOfflineDatabaseFile::open(database);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(RowCount(reopened, "kept"), 0) << "the fresh database";
  sqlite3_close(reopened);
}

}  // namespace
