// ZDSqlQuery: one prepared statement of the offline database, bound by parameter name (":name"),
// stepped, and read by column name. Statements are usually kept in file-level queries that start
// empty and are prepared once with reset, then executed many times.
//
// Column names are kept as sdbm hashes, so a lookup compares integers. A name that is not a column
// (or a query that failed to prepare, or no current row) reads as 0, 0.0, null text or an empty
// blob; a name that is not a parameter binds nothing. Nothing here raises or asserts: a failed step
// leaves SQLite's code as the last step result.
//
//   empty --reset(db, sql)--> prepared --execute: row--> on a row --execute: done--> prepared
//                                     \--execute: error--> error code kept, statement not reset
//   any --destroyQueryNow / destructor--> empty
//
// Owns its statement (finalised on reset, destroyQueryNow and destruction), not the connection.
// Main thread; not copyable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/foundation/common/ZDSdbmHashedString.h"

struct sqlite3;
struct sqlite3_stmt;

class ZDSqlQuery {
 public:
  ZDSqlQuery() = default;
  // Prepares at once (reset).
  ZDSqlQuery(sqlite3* database, const char* sql);
  ZDSqlQuery(sqlite3* database, const char* sql, bool) : ZDSqlQuery(database, sql) {}
  ZDSqlQuery(const ZDSqlQuery&) = delete;
  ZDSqlQuery& operator=(const ZDSqlQuery&) = delete;
  ~ZDSqlQuery();

  // Finalises any statement held, then prepares sql on database and records the result columns. A
  // text that fails to prepare (or a null database) leaves an empty query and logs SQLite's message.
  void reset(sqlite3* database, const char* sql);
  void reset(sqlite3* database, const char* sql, bool) { reset(database, sql); }

  // Binds UTF-8 text (copied) to ":name"; nil binds SQL NULL.
  void bind(const char* name, const std::string& value);
  void bind(const char* name, const std::optional<std::string>& value);
  // Binds size bytes (copied) to ":name" as a blob.
  void bind(const char* name, const void* bytes, int size);
  // The same by 1-based position, for statements run so often that the name lookup shows.
  void bind(int position, const std::string& value);
  void bind(int position, const std::optional<std::string>& value);
  void bind(int position, const void* bytes, int size);

  // Steps once and keeps the result. "Done" resets the statement at once (bindings kept, the kept
  // result back to 0). True only when the step produced a row.
  bool execute();
  bool execute(bool) { return execute(); }
  bool step() { return execute(); }
  // True unless the last step produced a row: before the first step, after done, after an error.
  bool hasReachedEnd() const;
  // SQLite's code of the last step: 0 before any step and after a reset, 100 row, or an error code.
  int lastStepResult() const { return mLastStepResult; }
  // Resets the statement (bindings kept) and the kept result.
  void resetQuery();

  int getInt(const char* name) const;
  int64_t getInt64(const char* name) const;
  double getDouble(const char* name) const;
  // The column's UTF-8 text, owned by the statement until the next step or reset; null for NULL.
  const char* getText(const char* name) const;
  bool getBool(const char* name) const { return getInt(name) != 0; }
  // The column at a position of the statement's result (from 0), for reads of many rows that know
  // the statement's column order; out of range reads as 0.
  int64_t getInt64At(int column) const;
  // The column's bytes (owned by the statement until the next step or reset) and their count; null
  // and 0 for an empty or NULL value.
  void getBlob(const char* name, const void*& bytes, int& size) const;

  // Finalises the statement and forgets statement, connection and text.
  void destroyQueryNow();

  bool isPrepared() const { return mStatement != nullptr; }
  // The connection given to the last reset; null when empty.
  sqlite3* database() const { return mDatabase; }

 private:
  // The index of the column with that name; the column count when there is none.
  int columnIndex(const char* name) const;
  // Whether index names a column of the current row.
  bool isReadable(int index) const;
  // The index of ":name", or 0 when the statement has no such parameter.
  int parameterIndex(const char* name) const;

  int mLastStepResult = 0;
  sqlite3* mDatabase = nullptr;
  sqlite3_stmt* mStatement = nullptr;
  std::string mSql;
  std::vector<ZDSdbmHashedString> mColumnNames;
};
