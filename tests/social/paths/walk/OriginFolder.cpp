// OriginFolder: a fresh documents folder, or a copy of one the previous release left.
#include "tests/social/paths/walk/OriginFolder.h"

#include <sqlite3.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "tests/support/FileText.h"

namespace paths {
namespace {

// Copied by name, so a fixture lacking one of them makes the walk's start throw.
constexpr const char* kKeptFiles[] = {"UserDefaults.json", "Keychain.json", "rivez_offline"};
constexpr const char* kTablesOfServers[] = {"high_scores", "unlocked_achievements",
                                            "unlocked_achievements_synch_date"};

std::filesystem::path fixtureFolder(Origin origin) {
  const std::filesystem::path fixtures =
      std::filesystem::path(TEST_SOURCE_DIR) / "tests/fixtures/previous-release";
  switch (origin) {
    case Origin::LoggedInPlayer:
      return fixtures / "logged-in-player";
    case Origin::NoServerPlayer:
      return fixtures / "no-server-player";
    case Origin::DowngradedPlayer:
      return fixtures / "downgraded-player";
    case Origin::DowngradedLoggedInPlayer:
      return fixtures / "downgraded-logged-in-player";
    case Origin::FreshInstall:
      break;
  }
  // An empty path for a fresh install, which has no fixture; writeOriginFolder returns before
  // asking for it.
  return {};
}

// Every table naming the server `from` names `to` instead.
void moveTables(const std::filesystem::path& database, const std::string& from, const std::string& to) {
  sqlite3* connection = nullptr;
  std::string sql;
  for (const char* table : kTablesOfServers) {
    sql += std::string("UPDATE ") + table + " SET server = '" + to + "' WHERE server = '" + from + "';";
  }
  // Opened without the create flag, so a missing database fails here instead of becoming a new
  // empty one. The updates run as one text, and sqlite3_exec stops at the first that fails.
  const bool moved =
      sqlite3_open_v2(database.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  // Closed whether or not the opening worked, since SQLite may hand back a connection even then;
  // closing null does nothing.
  sqlite3_close(connection);
  if (!moved) throw std::runtime_error("the fixture's tables could not be moved to " + to);
}

}  // namespace

void writeOriginFolder(Origin origin, const std::filesystem::path& documents,
                       const std::string& serverOrigin) {
  // A folder a walk before left goes: the walk starts from its origin alone.
  std::filesystem::remove_all(documents);
  std::filesystem::create_directories(documents);
  if (origin == Origin::FreshInstall) return;
  const std::filesystem::path fixture = fixtureFolder(origin);
  // Parsed without exceptions: text that is not JSON gives a discarded value, which is no object,
  // so the generator stays empty and the files are copied as they are.
  const nlohmann::json stored =
      nlohmann::json::parse(test_support::fileText(fixture / "UserDefaults.json"), nullptr, false);
  const std::string generator =
      stored.is_object() ? stored.value(ZuraDuzavUserOptionAccountServer, std::string()) : std::string();
  for (const char* name : kKeptFiles) {
    // The database is never edited as text, because a name of another length would shift the bytes
    // its pages point to. It is copied whole here, and moveTables renames the server through SQL
    // afterwards.
    if (generator.empty() || std::string(name) == "rivez_offline") {
      std::filesystem::copy_file(fixture / name, documents / name);
      continue;
    }
    std::string text = test_support::fileText(fixture / name);
    // The search goes on after the text just put in. Were the generator "h:1" and the new origin
    // "h:12", searching again from the same place would find "h:1" inside "h:12" without end.
    for (size_t at = text.find(generator); at != std::string::npos;
         at = text.find(generator, at + serverOrigin.size()))
      text.replace(at, generator.size(), serverOrigin);
    std::ofstream(documents / name, std::ios::binary) << text;
  }
  if (!generator.empty()) moveTables(documents / "rivez_offline", generator, serverOrigin);
}

}  // namespace paths
