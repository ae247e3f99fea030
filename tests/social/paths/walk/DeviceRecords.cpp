// DeviceRecords: the offline database's rows, read with SQLite.
#include "tests/social/paths/walk/DeviceRecords.h"

#include <sqlite3.h>

#include <cstdlib>
#include <functional>

namespace paths {
namespace {

using Row = std::vector<std::optional<std::string>>;

// Each row the statement gives; nothing when it cannot run (a table missing, say).
std::vector<Row> rowsOf(sqlite3* database, const std::string& sql) {
  std::vector<Row> rows;
  sqlite3_stmt* statement = nullptr;
  // A failed prepare leaves the statement null, so this early return has nothing to finalize.
  if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return rows;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      // SQLite owns this text and may free it at the next step, so it is copied into the row; a
      // null pointer here is an SQL NULL, kept apart from an empty string.
      const unsigned char* text = sqlite3_column_text(statement, column);
      row.push_back(text != nullptr ? std::optional<std::string>(reinterpret_cast<const char*>(text))
                                    : std::nullopt);
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(statement);
  return rows;
}

// Tables of a release before records named their server have no server column.
bool keyedByServer(sqlite3* database, const char* table) {
  // A missing table has no columns to list, so it too comes out as not keyed by server.
  const std::string lookup =
      std::string("SELECT 1 FROM pragma_table_info('") + table + "') WHERE name = 'server'";
  return !rowsOf(database, lookup).empty();
}

// A literal NULL stands in for the absent server column, so the other values keep their positions
// in the row whichever kind of table is read.
std::string scoresQuery(bool byServer) {
  return std::string("SELECT ") + (byServer ? "server" : "NULL") +
         ", user_id, leaderboard_id, score, server_sync_at IS NULL FROM high_scores";
}

std::string progressQuery(bool byServer) {
  return std::string("SELECT ") + (byServer ? "server" : "NULL") +
         ", user_id, achievement_definition_id, percent_complete, server_sync_at IS NULL FROM "
         "unlocked_achievements "
         "WHERE percent_complete > 0";
}
// GROUP BY takes NULLs as one value, where a UNIQUE key takes them as distinct.
constexpr const char* kDoubledScores =
    "SELECT 'score ' || leaderboard_id || '=' || score || ' of user ' || user_id || ' under ' || "
    "COALESCE(server, 'NULL') || ' x' || count(*) FROM high_scores GROUP BY server, user_id, leaderboard_id, "
    "score "
    "HAVING count(*) > 1";
// The percentage is not part of the group: rows of 40 and 60 for one achievement, user and server
// count as doubled, while two different scores on one board do not. On a table with no server
// column the statement cannot be prepared, so it reports no doubles.
constexpr const char* kDoubledProgress =
    "SELECT 'progress on ' || achievement_definition_id || ' of user ' || user_id || ' under ' || "
    "COALESCE(server, 'NULL') || ' x' || count(*) FROM unlocked_achievements GROUP BY server, user_id, "
    "achievement_definition_id HAVING count(*) > 1";

}  // namespace

DeviceRecords readDeviceRecords(const std::filesystem::path& database, const std::filesystem::path& scratch) {
  DeviceRecords records;
  if (!std::filesystem::exists(database)) return records;
  // The file with what a killed run left beside it: its journal, or its log and index.
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch);
  const std::filesystem::path copy = scratch / database.filename();
  // SQLite finds these companions by the database's name plus the suffix, so each copy keeps its
  // suffix. Opening the copy for writing lets SQLite roll back or replay a killed run's work
  // there, leaving the device's own files as they were.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    const std::filesystem::path file = database.string() + suffix;
    if (std::filesystem::exists(file)) std::filesystem::copy_file(file, copy.string() + suffix);
  }
  sqlite3* connection = nullptr;
  if (sqlite3_open_v2(copy.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // A failed open can still hand back a connection, which has to be closed.
    sqlite3_close(connection);
    return records;
  }
  records.readable = true;
  const std::vector<Row> integrity = rowsOf(connection, "PRAGMA integrity_check");
  // Opening does not read the file's content, so a file that is no database may get this far; the
  // check then gives no row and the result is "no answer".
  records.integrity =
      !integrity.empty() && !integrity[0].empty() ? integrity[0][0].value_or("") : "no answer";
  for (const bool isScore : {true, false}) {
    const bool byServer = keyedByServer(connection, isScore ? "high_scores" : "unlocked_achievements");
    for (const Row& row : rowsOf(connection, isScore ? scoresQuery(byServer) : progressQuery(byServer))) {
      // The last column is the IS NULL test on server_sync_at, so "1" marks a record still waiting
      // to be sent.
      records.rows.push_back({isScore, byServer, row[0], row[1].value_or(""), row[2].value_or(""),
                              row[3].value_or(""), row[4] == std::optional<std::string>("1")});
    }
  }
  for (const char* sql : {kDoubledScores, kDoubledProgress}) {
    for (const Row& row : rowsOf(connection, sql)) records.doubled.push_back(row[0].value_or(""));
  }
  sqlite3_close(connection);
  return records;
}

std::string describe(const DeviceRow& row) {
  // Keeps apart a table without the column, a NULL server and an empty name, which prints as "".
  const std::string server = !row.keyedByServer ? "no server column"
                             : row.server       ? "\"" + *row.server + "\""
                                                : "NULL";
  return (row.isScore ? "score " : "progress ") + row.id + "=" + row.value + " of user " + row.userId +
         " under " + server + (row.pending ? ", waiting" : ", sent");
}

// Ids that are empty, not numeric, zero or negative all become "0": "" and "-5" give "0", while
// "12" stays "12".
std::string userOf(const DeviceRow& row) { return std::atoll(row.userId.c_str()) <= 0 ? "0" : row.userId; }

}  // namespace paths
