// StatementKill: kills the process (SIGKILL) before its N-th SQL statement, counted over every
// SQLite connection opened while one lives, so that a test's child dies as a crash or a power cut
// would leave it: between two statements, whatever the program was doing. One at a time per
// process; the count goes on until stopCounting(). Not thread-safe.
#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

namespace test_support {

class StatementKill {
 public:
  // 0: never kills (the statements are not even counted).
  explicit StatementKill(long statement) {
    killAt() = statement;
    seen() = 0;
    counting() = statement != 0;
    if (counting()) sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watchConnection));
  }
  ~StatementKill() {
    if (killAt() != 0) sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&watchConnection));
    killAt() = 0;
  }
  StatementKill(const StatementKill&) = delete;
  StatementKill& operator=(const StatementKill&) = delete;

  // From now on no statement kills (the statements of a start-up alone, say, were the ones to die at).
  void stopCounting() { counting() = false; }

 private:
  static long& killAt() {
    static long statement = 0;
    return statement;
  }
  static long& seen() {
    static long statements = 0;
    return statements;
  }
  static bool& counting() {
    static bool on = false;
    return on;
  }
  static int onStatement(unsigned, void*, void*, void*) {
    if (counting() && ++seen() == killAt()) ::kill(::getpid(), SIGKILL);
    return 0;
  }
  static int watchConnection(sqlite3* database, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(database, SQLITE_TRACE_STMT, &onStatement, nullptr);
    return SQLITE_OK;
  }
};

}  // namespace test_support
