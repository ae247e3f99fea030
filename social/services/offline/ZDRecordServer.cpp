// ZDRecordServer: the server of a user's offline records, from the stored account and what the
// keychain said at the last start.
#include "social/services/offline/ZDRecordServer.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/URLOrigin.h"
#include "platform/ns/strings/Format.h"
#include "platform/ns/strings/StringConversions.h"
#include "social/core/database/ZDSqlQuery.h"
#include "social/core/facade/ZDServerAccounts.h"
#include "social/services/offline/ZDOfflineService.h"

namespace {

constexpr const char* kDeviceRowsWithoutServer = "server IS NULL AND " ZD_DEVICE_PLAYER("user_id");
// A signed-in user's rows that name no server of their own, found at a start (but those already
// under the label they take).
constexpr const char* kFoundUserRows =
    "(server IS NULL OR server IN ('', 'unknown')) AND NOT " ZD_DEVICE_PLAYER(
        "user_id") " AND server IS NOT ";
// The tables whose rows a login claims.
constexpr const char* kTables[] = {"high_scores", "unlocked_achievements",
                                   "unlocked_achievements_synch_date"};

// A text as an SQL literal.
std::string quoted(const std::string& text) {
  std::string literal = "'";
  for (char c : text) literal += c == '\'' ? std::string("''") : std::string(1, c);
  return literal + "'";
}

// The labels the tables hold that await a login at the server (or name none: an earlier build's).
std::vector<std::string> labelsAwaiting(const std::string& server) {
  std::vector<std::string> labels;
  for (const char* table : kTables) {
    if (!ZDOfflineService::hasColumn(table, "server")) continue;
    ZDSqlQuery query(
        ZDOfflineService::database(),
        ns::format("SELECT DISTINCT server FROM %s WHERE server LIKE 'unknown%%'", table).c_str());
    while (query.execute()) {
      const char* label = query.getText("server");
      if (label == nullptr || !ZDRecordServer::isAwaiting(label)) continue;
      const std::vector<std::string> servers = ZDRecordServer::serversAwaited(label);
      const bool awaits =
          servers.empty() || std::any_of(servers.begin(), servers.end(), [&](const std::string& each) {
            return ZDServerAccounts::standsFor(each, server);
          });
      if (awaits && std::find(labels.begin(), labels.end(), label) == labels.end())
        labels.emplace_back(label);
    }
  }
  return labels;
}

std::string listOf(const std::vector<std::string>& labels) {
  std::string list;
  for (const std::string& label : labels) list += (list.empty() ? "" : ", ") + quoted(label);
  return list;
}

// The servers the tables' rows name, as stored: every table with a "server" column.
std::set<std::string> storedServers() {
  std::set<std::string> servers;
  sqlite3* database = ZDOfflineService::database();
  ZDSqlQuery tables(database, "SELECT name FROM sqlite_master WHERE type = 'table'");
  std::vector<std::string> keyed;
  while (tables.execute()) {
    const char* table = tables.getText("name");
    if (table != nullptr && ZDOfflineService::hasColumn(table, "server")) keyed.emplace_back(table);
  }
  for (const std::string& table : keyed) {
    ZDSqlQuery named(database,
                     ("SELECT DISTINCT server FROM \"" + table + "\" WHERE server LIKE '%://%'").c_str());
    while (named.execute()) {
      if (const char* server = named.getText("server")) servers.insert(server);
    }
  }
  return servers;
}

}  // namespace

bool ZDRecordServer::isDevicePlayer(const std::string& userId) { return ns::longLongValue(userId) <= 0; }

std::optional<std::string> ZDRecordServer::ofAccount() {
  return ZDServerAccounts::storedOwner(ns::UserDefaults::standardUserDefaults());
}

std::string ZDRecordServer::awaiting(const std::vector<std::string>& servers) {
  std::string label = kUnknownServer;
  for (const std::string& server : servers) label += " " + server;
  return label;
}

bool ZDRecordServer::isAwaiting(std::string_view server) {
  const std::string_view word = kUnknownServer;
  return server.starts_with(word) && (server.size() == word.size() || server[word.size()] == ' ');
}

std::vector<std::string> ZDRecordServer::serversAwaited(std::string_view label) {
  std::vector<std::string> servers;
  if (!isAwaiting(label)) return servers;
  size_t start = std::string_view(kUnknownServer).size();
  while (start < label.size()) {
    const size_t space = label.find(' ', start + 1);
    const std::string_view server =
        label.substr(start + 1, space == std::string_view::npos ? std::string_view::npos : space - start - 1);
    if (!server.empty()) servers.emplace_back(server);
    if (space == std::string_view::npos) break;
    start = space;
  }
  return servers;
}

std::vector<ZDRecordServer::Move> ZDRecordServer::unlabelledRecordMoves(
    const std::optional<std::vector<std::string>>& foundMayBeOf) {
  const ns::UserDefaults& store = ns::UserDefaults::standardUserDefaults();
  std::vector<Move> moves;
  // Rows an earlier build keyed by its spelling of the server's origin ("https://localhost.:47101"):
  // to the origin as ns::URLOrigin writes it now.
  for (const std::string& stored : storedServers()) {
    const std::optional<ns::URLOrigin> origin = ns::URLOrigin::ofText(stored);
    if (origin && origin->text() != stored)
      moves.push_back({"server = " + quoted(stored), origin->text(), std::nullopt});
  }
  moves.push_back({kDeviceRowsWithoutServer, "", std::nullopt});
  std::vector<std::string> foundLabel;
  if (foundMayBeOf) {
    const std::string label = awaiting(*foundMayBeOf);
    moves.push_back({kFoundUserRows + quoted(label), label, std::nullopt});
    foundLabel.push_back(label);
  }
  const std::optional<std::string> owner = ofAccount();
  const std::optional<std::string> user = ZDServerAccounts::provenSignedInUser(store);
  if (!owner || !user) return moves;
  const std::string& userId = *user;
  std::vector<std::string> labels = labelsAwaiting(*owner);
  for (const std::string& label : foundLabel) {
    const std::vector<std::string> servers = serversAwaited(label);
    const bool awaits = std::any_of(servers.begin(), servers.end(), [&](const std::string& each) {
      return ZDServerAccounts::standsFor(each, *owner);
    });
    if (awaits && std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
  }
  const long long id = ns::longLongValue(userId);
  if (!labels.empty())
    moves.push_back(
        {ns::format("server IN (%s) AND user_id = %lld", listOf(labels).c_str(), id), *owner, std::nullopt});
  // The user made in place of the player's own gives what it has here to the user the login settled on.
  if (const std::optional<std::string> inPlace = ZDServerAccounts::userMadeInPlace(store);
      inPlace && *inPlace != userId) {
    labels.push_back(*owner);
    moves.push_back(
        {ns::format("server IN (%s) AND user_id = %lld", listOf(labels).c_str(), ns::longLongValue(*inPlace)),
         *owner, userId});
  }
  return moves;
}

std::string ZDRecordServer::ofUser(const std::string& userId) {
  if (isDevicePlayer(userId)) return std::string();
  if (std::optional<std::string> owner = ofAccount()) return *owner;
  return awaiting(ZDServerAccounts::serversTheUserMayBeOf(ns::UserDefaults::standardUserDefaults()));
}

void ZDRecordServer::bindUser(ZDSqlQuery& query, const std::string& userId) { query.bind("server", ofUser(userId)); }

std::string ZDRecordServer::statementFor(std::string_view text, const std::string& table) {
  // A layout that cannot be read now (the file locked by another connection) is this build's: a
  // statement prepared without the column would keep the run's records under no server.
  const bool tableHasServer = ZDOfflineService::columnPresence(table, "server").value_or(true);
  std::string statement;
  bool inBraces = false;
  for (char c : text) {
    if (c == '{' || c == '}') {
      inBraces = c == '{';
    } else if (tableHasServer || !inBraces) {
      statement += c;
    }
  }
  return statement;
}
