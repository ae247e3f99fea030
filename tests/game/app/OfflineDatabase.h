// OfflineDatabase: the client's offline database (`rivez_offline` in a run's documents folder) as
// the sqlite3 tool reads it, for the runs of the game's own build to check what it kept.
#pragma once

#include <filesystem>
#include <string>

namespace offline_database {

// The rows sqlite3 prints for the SQL (one a line, columns joined by "|"), or its error text.
std::string Query(const std::filesystem::path& database, const std::string& sql);

}  // namespace offline_database
