// ZDRecordServer: the server of a user's offline records, from the stored account and the settings.
#include "social/services/offline/ZDRecordServer.h"

#include <sqlite3.h>

#include <set>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/URLOrigin.h"
#include "platform/ns/strings/StringConversions.h"
#include "social/core/database/ZDSqlQuery.h"
#include "social/core/facade/ZDServerAccounts.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/foundation/common/ZDSettings.h"
#include "social/services/offline/ZDOfflineService.h"

namespace {

constexpr const char* kDeviceRowsWithoutServer = "server IS NULL AND " ZD_DEVICE_PLAYER("user_id");
constexpr const char* kUserRowsWithoutServer =
    "(server IS NULL OR server = '') AND NOT " ZD_DEVICE_PLAYER("user_id");

std::string userRowsOfNoKnownServer() {
  return std::string("(server IS NULL OR server = '' OR server = '") + ZDRecordServer::kUnknownServer +
         "') AND NOT " ZD_DEVICE_PLAYER("user_id");
}

// The text as an SQL string literal.
std::string sqlText(const std::string& text) {
  std::string literal = "'";
  for (char c : text) literal += c == '\'' ? std::string("''") : std::string(1, c);
  return literal + "'";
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
  if (std::optional<std::string> owner =
          ZDServerAccounts::storedOwner(ns::UserDefaults::standardUserDefaults())) {
    return owner;
  }
  ZDSettings* settings = ZDSettings::Instance();
  if (settings == nullptr || !ZuraDuzav::isServerConfigured()) return std::nullopt;
  const std::optional<ns::URLOrigin> configured =
      ns::URLOrigin::ofText(settings->getSetting("server-url").stringValue());
  return configured ? std::optional<std::string>(configured->text()) : std::nullopt;
}

std::optional<std::string> ZDRecordServer::ofUnlabelledRecords() {
  return ZDServerAccounts::ownerOfUnlabelledRecords(ns::UserDefaults::standardUserDefaults());
}

std::vector<ZDRecordServer::Move> ZDRecordServer::unlabelledRecordMoves() {
  std::vector<Move> moves;
  // Rows an earlier build keyed by its spelling of the server's origin ("https://localhost.:47101"):
  // to the origin as ns::URLOrigin writes it now.
  for (const std::string& stored : storedServers()) {
    const std::optional<ns::URLOrigin> origin = ns::URLOrigin::ofText(stored);
    if (origin && origin->text() != stored) moves.push_back({"server = " + sqlText(stored), origin->text()});
  }
  moves.push_back({kDeviceRowsWithoutServer, ""});
  if (std::optional<std::string> owner = ofUnlabelledRecords()) {
    moves.push_back({userRowsOfNoKnownServer(), std::move(*owner)});
  } else {
    moves.push_back({kUserRowsWithoutServer, kUnknownServer});
  }
  return moves;
}

std::string ZDRecordServer::ofUser(const std::string& userId) {
  if (isDevicePlayer(userId)) return std::string();
  return ofAccount().value_or(kUnknownServer);
}

void ZDRecordServer::bindUser(ZDSqlQuery& query, const std::string& userId) { query.bind("server", ofUser(userId)); }

std::string ZDRecordServer::statementFor(std::string_view text, const std::string& table) {
  const bool tableHasServer = ZDOfflineService::hasColumn(table, "server");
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
