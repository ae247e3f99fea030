// OfflineDatabase: one sqlite3 process per query, read through a pipe.
#include "tests/game/app/OfflineDatabase.h"

#include <cstdio>

namespace offline_database {

std::string Query(const std::filesystem::path& database, const std::string& sql) {
  const std::string command = "sqlite3 '" + database.string() + "' \"" + sql + "\" 2>&1";
  std::string answer;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) answer += buffer;
    pclose(pipe);
  }
  return answer;
}

}  // namespace offline_database
