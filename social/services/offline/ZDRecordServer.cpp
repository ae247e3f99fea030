// ZDRecordServer: the server of a user's offline records, from the stored account and the settings.
#include "social/services/offline/ZDRecordServer.h"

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
  std::vector<Move> moves{{kDeviceRowsWithoutServer, ""}};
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
