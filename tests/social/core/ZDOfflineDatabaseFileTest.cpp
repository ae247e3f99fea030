// ZDOfflineDatabaseFile: whatever is in the place of the offline database or of its journal and is no
// file of its own (a link to a file elsewhere or to a name not there yet, a folder, a second name of
// a file elsewhere) is set aside as it is, with a line, and what it leads to is never made a
// database, written or made; the database opens fresh (or, for a journal, keeps its contents).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "social/core/database/ZDOfflineDatabaseFile.h"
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
      {"second name", "rivez_offline", [&] { std::filesystem::create_hard_link(victim, database); }, false},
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

}  // namespace
