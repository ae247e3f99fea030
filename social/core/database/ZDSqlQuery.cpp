// ZDSqlQuery: preparing, binding, stepping and reading one statement of the offline database.
#include "social/core/database/ZDSqlQuery.h"

#include <sqlite3.h>

#include <string>

#include "social/foundation/common/ZDLog.h"

// Wraps one SQLite statement from preparation to finalising. The constructor and reset share one
// path, which drops the old statement, prepares the new text and caches the column names; the
// binds by name look up a position and pass on to the binds by position. After execute, the
// getters find their column by name and read only while the kept step result is SQLITE_ROW, so
// that one field gates every read. The order is reset, bind, execute, read, and a further execute
// moves to the next row.
ZDSqlQuery::ZDSqlQuery(sqlite3* database, const char* sql) { reset(database, sql); }

ZDSqlQuery::~ZDSqlQuery() { destroyQueryNow(); }

void ZDSqlQuery::reset(sqlite3* database, const char* sql) {
  // Finalising null does nothing, so a first reset needs no check. This has to come before
  // mStatement is overwritten, or the old statement would leak.
  sqlite3_finalize(mStatement);
  mStatement = nullptr;
  mColumnNames.clear();
  mDatabase = database;
  mSql = sql != nullptr ? sql : "";
  mLastStepResult = 0;
  if (database == nullptr) {
    ZDLog("SQL statement not prepared (no database): %s", mSql.c_str());
    return;
  }
  // With no tail pointer asked for, only the first statement of the text is compiled and the rest
  // is ignored.
  if (sqlite3_prepare_v2(database, mSql.c_str(), static_cast<int>(mSql.size()), &mStatement, nullptr) !=
      SQLITE_OK) {
    ZDLog("SQL statement not prepared (%s): %s", sqlite3_errmsg(database), mSql.c_str());
    sqlite3_finalize(mStatement);
    mStatement = nullptr;
    return;
  }
  const int count = sqlite3_column_count(mStatement);
  mColumnNames.reserve(static_cast<size_t>(count));
  for (int column = 0; column < count; ++column) {
    mColumnNames.emplace_back(sqlite3_column_name(mStatement, column));
  }
}

int ZDSqlQuery::parameterIndex(const char* name) const {
  if (mStatement == nullptr || name == nullptr) return 0;
  // SQLite's parameter names include their prefix, so "id" is looked up as ":id" and a parameter
  // written "@id" is not found. Positions count from 1, which leaves 0 free to mean none.
  const std::string parameter = std::string(":") + name;
  return sqlite3_bind_parameter_index(mStatement, parameter.c_str());
}

void ZDSqlQuery::bind(const char* name, const std::string& value) {
  const int index = parameterIndex(name);
  if (index != 0) bind(index, value);
}

void ZDSqlQuery::bind(const char* name, const std::optional<std::string>& value) {
  const int index = parameterIndex(name);
  if (index != 0) bind(index, value);
}

void ZDSqlQuery::bind(const char* name, const void* bytes, int size) {
  const int index = parameterIndex(name);
  if (index != 0) bind(index, bytes, size);
}

void ZDSqlQuery::bind(int position, const std::string& value) {
  if (mStatement == nullptr) return;
  // SQLite refuses new bindings while a statement stands on a row, so bind before the first step
  // or after resetQuery. The explicit length keeps any zero bytes inside the text.
  sqlite3_bind_text(mStatement, position, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

void ZDSqlQuery::bind(int position, const std::optional<std::string>& value) {
  if (value) {
    bind(position, *value);
  } else if (mStatement != nullptr) {
    sqlite3_bind_null(mStatement, position);
  }
}

void ZDSqlQuery::bind(int position, const void* bytes, int size) {
  if (mStatement == nullptr) return;
  sqlite3_bind_blob(mStatement, position, bytes, size < 0 ? 0 : size, SQLITE_TRANSIENT);
}

bool ZDSqlQuery::execute() {
  if (mStatement == nullptr) {
    // Stepping nothing is SQLite's misuse; say so without asking it.
    mLastStepResult = SQLITE_MISUSE;
    return false;
  }
  mLastStepResult = sqlite3_step(mStatement);
  // Resetting here lets the next execute run the statement again with the same bindings. It also
  // sets the kept result to 0, so the line below answers false. With two rows the calls give true,
  // true, false, and a fourth starts again at the first row.
  if (mLastStepResult == SQLITE_DONE) resetQuery();
  return mLastStepResult == SQLITE_ROW;
}

bool ZDSqlQuery::hasReachedEnd() const { return mLastStepResult != SQLITE_ROW; }

void ZDSqlQuery::resetQuery() {
  if (mStatement != nullptr) sqlite3_reset(mStatement);
  mLastStepResult = 0;
}

int ZDSqlQuery::columnIndex(const char* name) const {
  const ZDSdbmHashedString hashed(name);
  for (size_t column = 0; column < mColumnNames.size(); ++column) {
    if (mColumnNames[column] == hashed) return static_cast<int>(column);
  }
  // One past the end is the "not found" answer, which isReadable turns down: with 3 columns it is
  // 3, and 3 < 3 fails. When two columns share a name, the first is found.
  return static_cast<int>(mColumnNames.size());
}

// SQLite leaves reads past the last column or off a row undefined, so they are answered here.
bool ZDSqlQuery::isReadable(int index) const {
  return mStatement != nullptr && mLastStepResult == SQLITE_ROW &&
         index < static_cast<int>(mColumnNames.size());
}

int ZDSqlQuery::getInt(const char* name) const {
  const int index = columnIndex(name);
  return isReadable(index) ? sqlite3_column_int(mStatement, index) : 0;
}

int64_t ZDSqlQuery::getInt64(const char* name) const { return getInt64At(columnIndex(name)); }

int64_t ZDSqlQuery::getInt64At(int column) const {
  // This position comes from the caller and may be negative; isReadable checks only the upper
  // bound.
  return column >= 0 && isReadable(column) ? sqlite3_column_int64(mStatement, column) : 0;
}

double ZDSqlQuery::getDouble(const char* name) const {
  const int index = columnIndex(name);
  return isReadable(index) ? sqlite3_column_double(mStatement, index) : 0.0;
}

const char* ZDSqlQuery::getText(const char* name) const {
  const int index = columnIndex(name);
  if (!isReadable(index)) return nullptr;
  return reinterpret_cast<const char*>(sqlite3_column_text(mStatement, index));
}

void ZDSqlQuery::getBlob(const char* name, const void*& bytes, int& size) const {
  bytes = nullptr;
  size = 0;
  const int index = columnIndex(name);
  if (!isReadable(index)) return;
  // The pointer is fetched before the count, the order SQLite advises, since fetching may convert
  // the value and change its length.
  bytes = sqlite3_column_blob(mStatement, index);
  size = bytes != nullptr ? sqlite3_column_bytes(mStatement, index) : 0;
}

void ZDSqlQuery::destroyQueryNow() {
  sqlite3_finalize(mStatement);
  mStatement = nullptr;
  mDatabase = nullptr;
  mSql.clear();
  mColumnNames.clear();
  mLastStepResult = 0;
}
