// The offline database's statement wrapper against an in-memory SQLite database: the read loop,
// writes that reset themselves, errors that stay, unknown names and positions, blobs, and an
// unprepared query.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <string>
#include <vector>

#include "social/core/database/ZDSqlQuery.h"

namespace {

// Drives ZDSqlQuery objects over the raw handle of a private in-memory database that the fixture
// opens for the test and closes after it. A query binds by parameter name without the colon, steps
// with execute(), which returns true while a row is current, and then reads columns by name or
// position. A false return does not tell success from failure: lastStepResult() is 0 after a
// finished run and holds the SQLite code after a failed one. Queries are locals of the test
// bodies, so they are gone before TearDown closes the handle they use.
class SqlQueryTest : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the test body, but TearDown still runs; closing a null handle does
  // nothing in SQLite. Declaring id as INTEGER PRIMARY KEY is what makes a second row with the
  // same id a constraint error.
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db_,
                           "CREATE TABLE things(id INTEGER PRIMARY KEY, name TEXT, score REAL, big INTEGER,"
                           " payload BLOB)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  // sqlite3_close refuses with SQLITE_BUSY while statements on the handle are not finalized, so no
  // query may outlive the test body.
  void TearDown() override { sqlite3_close(db_); }

  // Adds one row and leaves payload NULL. The value of big is 2^33, which does not fit in 32 bits,
  // so a read that narrowed it to int would give 0 instead of 8589934592.
  void insert(int id, const std::string& name) {
    ZDSqlQuery write(db_, "INSERT INTO things (id, name, score, big) VALUES (:id, :name, 2.5, 8589934592)");
    write.bind("id", std::to_string(id));
    write.bind("name", name);
    // An INSERT yields no row, so execute() returns false even when it worked; the step result on
    // the next line is what shows success.
    ASSERT_FALSE(write.execute());
    ASSERT_EQ(write.lastStepResult(), 0);
  }

  sqlite3* db_ = nullptr;
};

TEST_F(SqlQueryTest, AReadLoopEndsOnDoneAndCanRunAgainWithoutAReset) {
  insert(1, "ann");
  insert(2, "bob");
  ZDSqlQuery read(db_, "SELECT * FROM things ORDER BY id");
  EXPECT_TRUE(read.hasReachedEnd());
  // The second pass runs the same statement with no reset in between, so it passes only if
  // reaching the end rewinds the statement.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::string> names;
    while (read.execute()) {
      EXPECT_FALSE(read.hasReachedEnd());
      names.emplace_back(read.getText("name"));
      EXPECT_EQ(read.getInt64("big"), 8589934592LL);
      // SELECT * returns the columns in the order of CREATE TABLE: id 0, name 1, score 2, big 3,
      // payload 4.
      EXPECT_EQ(read.getInt64At(3), 8589934592LL);
      // The ids were inserted as 1 and 2 and are read in order, so the id equals the number of
      // names gathered so far, this row included.
      EXPECT_EQ(read.getInt64At(0), static_cast<int64_t>(names.size()));
      EXPECT_DOUBLE_EQ(read.getDouble("score"), 2.5);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ann", "bob"})) << "pass " << pass;
    EXPECT_TRUE(read.hasReachedEnd());
    // A finished loop reports 0, not SQLite's own SQLITE_DONE, which is 101.
    EXPECT_EQ(read.lastStepResult(), 0);
  }
}

TEST_F(SqlQueryTest, AStatementWithNoRowsReturnsFalseAtOnceAndRunsAgain) {
  ZDSqlQuery read(db_, "SELECT * FROM things WHERE id = :id");
  // The id is handed over as a string. The column's INTEGER affinity makes SQLite compare the text
  // "9" as the number 9.
  read.bind("id", std::string("9"));
  EXPECT_FALSE(read.execute());
  EXPECT_FALSE(read.execute());
  // Another statement on the same connection adds the row; the read finds it because its next
  // execute() starts a new run.
  insert(9, "late");
  // Bindings survive the automatic reset.
  EXPECT_TRUE(read.execute());
  EXPECT_STREQ(read.getText("name"), "late");
}

TEST_F(SqlQueryTest, AnErrorCodeStaysWithoutAReset) {
  insert(1, "ann");
  ZDSqlQuery write(db_, "INSERT INTO things (id, name) VALUES (:id, :name)");
  write.bind("id", std::string("1"));
  write.bind("name", std::string("again"));
  EXPECT_FALSE(write.execute());
  // The low byte holds the primary code. An extended code such as 1555 for a primary key conflict
  // is 19 + 6 * 256, and masking it leaves 19, SQLITE_CONSTRAINT.
  EXPECT_EQ(write.lastStepResult() & 0xff, SQLITE_CONSTRAINT);
  EXPECT_TRUE(write.hasReachedEnd());
  // Stepping the unreset statement again runs it as SQLite allows: the same conflict.
  EXPECT_FALSE(write.execute());
  EXPECT_EQ(write.lastStepResult() & 0xff, SQLITE_CONSTRAINT);
  write.resetQuery();
  EXPECT_EQ(write.lastStepResult(), 0);
}

TEST_F(SqlQueryTest, UnknownColumnsReadZeroNullOrEmpty) {
  insert(1, "ann");
  ZDSqlQuery read(db_, "SELECT id, name FROM things");
  ASSERT_TRUE(read.execute());
  EXPECT_EQ(read.getInt("missing"), 0);
  EXPECT_EQ(read.getInt64("missing"), 0);
  // Two columns are selected, so 0 and 1 are the valid positions; 2 is the first one past the end.
  EXPECT_EQ(read.getInt64At(2), 0);
  EXPECT_EQ(read.getInt64At(-1), 0);
  EXPECT_EQ(read.getDouble("missing"), 0.0);
  EXPECT_EQ(read.getText("missing"), nullptr);
  EXPECT_FALSE(read.getBool("missing"));
  // Both outputs start with values other than the expected ones, so the checks show that getBlob()
  // clears them for a missing column instead of leaving them alone.
  const void* bytes = &read;
  int size = 7;
  read.getBlob("missing", bytes, size);
  EXPECT_EQ(bytes, nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(read.getInt("id"), 1);
}

TEST_F(SqlQueryTest, AnUnknownParameterBindsNothing) {
  insert(1, "ann");
  ZDSqlQuery read(db_, "SELECT name FROM things WHERE id = :id");
  // Unknown names are bound both before and after the real one. If either landed on :id, the WHERE
  // clause would match no row or the wrong one.
  read.bind("nothing", std::string("1"));
  read.bind("id", std::string("1"));
  read.bind("nothing", "blob", 4);
  ASSERT_TRUE(read.execute());
  EXPECT_STREQ(read.getText("name"), "ann");
}

TEST_F(SqlQueryTest, BlobsAndNullTextBindAndReadBack) {
  // Zero bytes at the start and the end catch code that treats the blob as a C string: by strlen
  // it would be 0 bytes long, not 5.
  const unsigned char payload[] = {0, 1, 2, 0xff, 0};
  ZDSqlQuery write(db_, "INSERT INTO things (id, name, payload) VALUES (3, :name, :payload)");
  write.bind("payload", payload, sizeof payload);
  // An empty optional is stored as NULL, which reads back as a null pointer and not as an empty
  // string.
  write.bind("name", std::optional<std::string>());
  EXPECT_FALSE(write.execute());
  ZDSqlQuery read(db_, "SELECT * FROM things WHERE id = 3");
  ASSERT_TRUE(read.execute());
  const void* bytes = nullptr;
  int size = 0;
  read.getBlob("payload", bytes, size);
  // This must be an ASSERT: with a shorter blob, the memcmp below would read past its end.
  ASSERT_EQ(size, static_cast<int>(sizeof payload));
  EXPECT_EQ(std::memcmp(bytes, payload, sizeof payload), 0);
  EXPECT_EQ(read.getText("name"), nullptr);
}

// A query whose text did not prepare (or that has no database) must stay harmless to use.
TEST_F(SqlQueryTest, AQueryThatFailedToPrepareBindsStepsAndReadsNothing) {
  // The capture spans just the constructor, because the failure to prepare is logged there, with
  // SQLite's message and the statement's text.
  testing::internal::CaptureStderr();
  ZDSqlQuery broken(db_, "SELEKT nonsense");
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("syntax error"), std::string::npos) << log;
  EXPECT_NE(log.find("SELEKT nonsense"), std::string::npos) << log;
  EXPECT_FALSE(broken.isPrepared());
  broken.bind("id", std::string("1"));
  broken.bind("id", "x", 1);
  EXPECT_FALSE(broken.execute());
  EXPECT_TRUE(broken.hasReachedEnd());
  EXPECT_EQ(broken.getText("name"), nullptr);
  ZDSqlQuery empty;
  EXPECT_FALSE(empty.execute());
  ZDSqlQuery noDatabase(nullptr, "SELECT 1");
  EXPECT_FALSE(noDatabase.isPrepared());
  EXPECT_FALSE(noDatabase.execute());
}

TEST_F(SqlQueryTest, ResetPreparesAnotherTextAndDestroyForgetsEverything) {
  insert(1, "ann");
  ZDSqlQuery query;
  query.reset(db_, "SELECT name FROM things");
  ASSERT_TRUE(query.execute());
  // The first statement still stands on a row here. Preparing another text replaces it, and column
  // names are then looked up in the new statement, so "name" is no longer found.
  query.reset(db_, "SELECT id FROM things", true);
  EXPECT_EQ(query.lastStepResult(), 0);
  ASSERT_TRUE(query.execute());
  EXPECT_EQ(query.getInt("id"), 1);
  EXPECT_EQ(query.getText("name"), nullptr);
  // Both the statement and the database pointer are dropped, which leaves the query like a
  // default-constructed one.
  query.destroyQueryNow();
  EXPECT_FALSE(query.isPrepared());
  EXPECT_EQ(query.database(), nullptr);
  EXPECT_FALSE(query.execute());
}

}  // namespace
