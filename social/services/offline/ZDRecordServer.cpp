// ZDRecordServer: the server of a user's offline records, from the stored account and the settings.
#include "social/services/offline/ZDRecordServer.h"

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/URL.h"
#include "platform/ns/net/URLOrigin.h"
#include "platform/ns/strings/StringConversions.h"
#include "social/core/database/ZDSqlQuery.h"
#include "social/core/facade/ZDServerAccounts.h"
#include "social/core/facade/ZuraDuzav.h"
#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "social/foundation/common/ZDSettings.h"

namespace {

// The server a URL's text names; nothing for a text that names none.
std::optional<std::string> serverNamedBy(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::optional<ns::URL> url = ns::URL::URLWithString(*text);
  if (!url) return std::nullopt;
  std::string origin = ns::originOf(*url);
  if (origin.empty()) return std::nullopt;
  return origin;
}

}  // namespace

bool ZDRecordServer::isDevicePlayer(const std::string& userId) { return ns::longLongValue(userId) <= 0; }

std::optional<std::string> ZDRecordServer::ofAccount() {
  // The stored text may be spelt as an older release wrote it: it is read as the server it names.
  if (std::optional<std::string> owner =
          serverNamedBy(ns::UserDefaults::standardUserDefaults().stringForKey(ZuraDuzavUserOptionAccountServer))) {
    return owner;
  }
  ZDSettings* settings = ZDSettings::Instance();
  if (settings == nullptr || !ZuraDuzav::isServerConfigured()) return std::nullopt;
  return serverNamedBy(settings->getSetting("server-url").stringValue());
}

std::optional<std::string> ZDRecordServer::ofUnlabelledRecords() {
  return ZDServerAccounts::ownerOfUnlabelledRecords(ns::UserDefaults::standardUserDefaults());
}

std::optional<std::string> ZDRecordServer::ofUser(const std::string& userId) {
  if (isDevicePlayer(userId)) return std::string();
  return ofAccount();
}

void ZDRecordServer::bindUser(ZDSqlQuery& query, const std::string& userId) { query.bind("server", ofUser(userId)); }
