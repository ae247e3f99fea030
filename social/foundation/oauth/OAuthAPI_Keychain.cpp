// The OAuth client's keychain items and the token notifications that write them.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/URLOrigin.h"
#include "platform/ns/strings/StringConversions.h"
#include "platform/ns/time/Date.h"
#include "social/foundation/common/ZDAssert.h"
#include "social/foundation/common/ZDLog.h"
#include "social/foundation/oauth/OAuthAPI.h"

namespace {

// The four-character code "oaut" read as a big-endian number.
constexpr uint32_t kTokenItemType = 1868658036u;

std::optional<std::string> parameterText(const ns::Dictionary& parameters, const char* name) {
  const ns::Value* value = parameters.find(name);
  if (value == nullptr || value->string() == nullptr) return std::nullopt;
  return *value->string();
}

// Every item this client keeps, whatever its server or name.
plat::KeychainAttributes anyItemOfThisClient() {
  plat::KeychainAttributes query;
  query.itemClass = plat::KeychainAttributes::kInternetPasswordClass;
  query.itemType = kTokenItemType;
  return query;
}

// The origin items are kept under; "" for a URL that names no server.
std::string originText(const ns::URL& url) {
  const std::optional<ns::URLOrigin> origin = ns::URLOrigin::of(url);
  return origin ? origin->text() : std::string();
}

// Whether an item's attribute names the origin in another spelling than the one items are kept under.
bool isRespeltOrigin(const std::string& stored, const std::string& origin) {
  const std::optional<ns::URLOrigin> read = ns::URLOrigin::ofText(stored);
  return !origin.empty() && stored != origin && read && read->text() == origin;
}

}  // namespace

plat::KeychainAttributes OAuthAPI::_getKeychainFindQuery(std::string_view name) const {
  return {plat::KeychainAttributes::kInternetPasswordClass,
          originText(authenticationURL_),
          originText(baseURL_),
          std::string(name),
          plat::KeychainAttributes::kDefaultAuthenticationType,
          kTokenItemType};
}

std::vector<plat::KeychainAttributes> OAuthAPI::_getEarlierKeyedItems(std::string_view name) const {
  const std::vector<plat::KeychainAttributes> items =
      plat::Keychain::defaultKeychain().attributesMatching(anyItemOfThisClient());
  // The hosts of the other servers this build keeps items of its own for, under their origins.
  const std::string ownOrigin = originText(baseURL_);
  std::vector<std::string> hostsOfOtherServers;
  for (const plat::KeychainAttributes& item : items) {
    const std::optional<ns::URLOrigin> origin = ns::URLOrigin::ofText(item.server.value_or(""));
    if (origin && origin->text() != ownOrigin) hostsOfOtherServers.push_back(origin->host());
  }
  std::vector<plat::KeychainAttributes> earlier;
  std::size_t respelt = 0;
  for (const plat::KeychainAttributes& item : items) {
    if (item.account != name) continue;
    if (item.server->find("://") != std::string::npos) {
      // Kept under an origin spelt as an earlier build read the URL ("https://localhost.:47101"): this
      // server's when it reads as this server's origin now, and surely its own.
      if (isRespeltOrigin(*item.server, ownOrigin) &&
          isRespeltOrigin(item.securityDomain.value_or(""), originText(authenticationURL_))) {
        earlier.insert(earlier.begin() + static_cast<long>(respelt++), item);
      }
      continue;
    }
    const OAuthEarlierKeyedServer server(*item.server);
    if (!server.standsFor(baseURL_) || !OAuthEarlierKeyedServer(*item.securityDomain).standsFor(authenticationURL_))
      continue;
    // An item kept under the host alone stands for any port of it only while this build keeps no
    // account of its own for another port there: written after that (by the previous release, run
    // again for a while), it may be that other server's, and it is never taken to another port.
    if (!server.namesPort() && std::find(hostsOfOtherServers.begin(), hostsOfOtherServers.end(),
                                         server.origin()->host()) != hostsOfOtherServers.end())
      continue;
    // The one that named this server's port is surely its own: read first after the respelt ones.
    earlier.insert(server.namesPort() ? earlier.begin() + static_cast<long>(respelt) : earlier.end(), item);
  }
  return earlier;
}

std::vector<OAuthEarlierKeyedServer> OAuthAPI::serversOfEarlierKeyedItems() {
  const std::vector<plat::KeychainAttributes> items =
      plat::Keychain::defaultKeychain().attributesMatching(anyItemOfThisClient());
  std::vector<OAuthEarlierKeyedServer> servers;
  std::vector<std::string> seen;
  for (const plat::KeychainAttributes& item : items) {
    const std::string& server = *item.server;
    if (server.find("://") != std::string::npos) continue;
    if (std::find(seen.begin(), seen.end(), server) != seen.end()) continue;
    seen.push_back(server);
    const bool token =
        std::any_of(items.begin(), items.end(), [&server](const plat::KeychainAttributes& other) {
          return other.server == server && other.account == kAccessTokenItem;
        });
    servers.emplace_back(server, token);
  }
  return servers;
}

std::vector<std::string> OAuthAPI::originsOfOwnTokens() {
  std::vector<std::string> origins;
  for (const plat::KeychainAttributes& item :
       plat::Keychain::defaultKeychain().attributesMatching(anyItemOfThisClient())) {
    if (item.account != kAccessTokenItem || item.server->find("://") == std::string::npos) continue;
    if (const std::optional<ns::URLOrigin> origin = ns::URLOrigin::ofText(*item.server)) {
      if (std::find(origins.begin(), origins.end(), origin->text()) == origins.end())
        origins.push_back(origin->text());
    }
  }
  return origins;
}

void OAuthAPI::addToKeychainUsingName(std::string_view name, const std::optional<std::string>& value) {
  if (!value) {
    removeValueFromKeychainUsingName(name);
    return;
  }
  // Replaced in place, never deleted first: a refused write leaves the old value instead of none.
  plat::Keychain keychain = plat::Keychain::defaultKeychain();
  plat::KeychainAttributes item = _getKeychainFindQuery(name);
  plat::KeychainStatus status = keychain.update(item, *value);
  if (status == plat::KeychainStatus::ItemNotFound) status = keychain.add(item, *value);
  ZD_ASSERT(status == plat::KeychainStatus::Success, "Failed adding to keychain: %d",
            static_cast<int>(status));
}

bool OAuthAPI::hasRoomForAccessToken() const {
  // A token pair with its secret and the approval stored beside it take well under this.
  constexpr size_t kProbeBytes = 4096;
  plat::Keychain keychain = plat::Keychain::defaultKeychain();
  const plat::KeychainAttributes probe = _getKeychainFindQuery(kRoomProbeItem);
  const std::string filler(kProbeBytes, '.');
  plat::KeychainStatus status = keychain.update(probe, filler);
  if (status == plat::KeychainStatus::ItemNotFound) status = keychain.add(probe, filler);
  if (status != plat::KeychainStatus::Success) {
    ZDLog("OAuthAPI: the keychain cannot keep a new token now (status %d)", static_cast<int>(status));
    return false;
  }
  keychain.remove(probe);
  return true;
}

std::optional<std::string> OAuthAPI::findValueFromKeychainUsingName(std::string_view name) const {
  plat::Keychain keychain = plat::Keychain::defaultKeychain();
  std::string value;
  if (keychain.copyMatching(_getKeychainFindQuery(name), &value) == plat::KeychainStatus::Success)
    return value;
  // One that could not be moved yet (moveEarlierKeyedItems) is read where it is.
  for (const plat::KeychainAttributes& earlier : _getEarlierKeyedItems(name)) {
    if (keychain.copyMatching(earlier, &value) == plat::KeychainStatus::Success) return value;
  }
  return std::nullopt;
}

void OAuthAPI::moveEarlierKeyedItems() {
  plat::Keychain keychain = plat::Keychain::defaultKeychain();
  // Every item found before the first moves: a moved item is one of this build's own, which would
  // keep the host-keyed items after it where they are.
  std::vector<std::pair<plat::KeychainAttributes, plat::KeychainAttributes>> moves;
  for (const char* name : {kConsumerKeyItem, kRequestTokenItem, kRequestTokenSecretItem, kAccessTokenItem,
                           kAccessTokenSecretItem, kSessionHandleItem}) {
    const plat::KeychainAttributes item = _getKeychainFindQuery(name);
    std::string value;
    if (keychain.copyMatching(item, &value) == plat::KeychainStatus::Success) continue;
    const std::vector<plat::KeychainAttributes> earlier = _getEarlierKeyedItems(name);
    if (!earlier.empty()) moves.emplace_back(earlier.front(), item);
  }
  for (const auto& [earlier, item] : moves) {
    std::string value;
    if (keychain.copyMatching(earlier, &value) != plat::KeychainStatus::Success) continue;
    // Added before the old item goes, so that a kill in between leaves the value under one key or
    // both, and the origin's is read first.
    if (keychain.add(item, value) == plat::KeychainStatus::Success) keychain.remove(earlier);
  }
}

std::pair<std::optional<std::string>, std::optional<std::string>> OAuthAPI::findTokenPairFromKeychain(
    std::string_view tokenName, std::string_view secretName) {
  std::optional<std::string> token = findValueFromKeychainUsingName(tokenName);
  std::optional<std::string> secret = findValueFromKeychainUsingName(secretName);
  if (token.has_value() == secret.has_value()) return {token, secret};
  // A token and its secret are two writes: a run killed between them left half a pair, with which
  // every signed request would be refused. Without either, the next login starts afresh.
  removeValueFromKeychainUsingName(tokenName);
  removeValueFromKeychainUsingName(secretName);
  return {};
}

void OAuthAPI::removeValueFromKeychainUsingName(std::string_view name) {
  plat::Keychain keychain = plat::Keychain::defaultKeychain();
  plat::KeychainAttributes query = _getKeychainFindQuery(name);
  query.authenticationType.reset();
  query.itemType.reset();
  keychain.remove(query);
  // An item an earlier keying kept would otherwise be read again in its place.
  for (const plat::KeychainAttributes& earlier : _getEarlierKeyedItems(name)) keychain.remove(earlier);
}

void OAuthAPI::removeAllCredentials() {
  for (const char* item : {kRequestTokenItem, kRequestTokenSecretItem, kAccessTokenItem,
                           kAccessTokenSecretItem, kSessionHandleItem}) {
    removeValueFromKeychainUsingName(item);
  }
  credentials_->setRequestToken(std::nullopt);
  credentials_->setRequestTokenSecret(std::nullopt);
  credentials_->setAccessToken(std::nullopt);
  credentials_->setAccessTokenSecret(std::nullopt);
  credentials_->setSessionHandle(std::nullopt);
  // With no session left to refresh, a refresh would only ask anonymously, and its token would be
  // taken for a request token; the next access token starts a new timer.
  if (ns::Ref<ns::Timer> timer = std::exchange(refreshTimer_, nullptr)) timer->invalidate();
}

void OAuthAPI::_invalidateLocalCredentialsIfConsumerKeyHasChanged(
    const std::optional<std::string>& consumerKey) {
  std::optional<std::string> stored = findValueFromKeychainUsingName(kConsumerKeyItem);
  if (!stored || stored != consumerKey) removeAllCredentials();
  addToKeychainUsingName(kConsumerKeyItem, consumerKey);
}

void OAuthAPI::_requestTokenReceived(const ns::Notification& notification) {
  addToKeychainUsingName(kRequestTokenItem, parameterText(notification.userInfo, "oauth_token"));
  addToKeychainUsingName(kRequestTokenSecretItem, parameterText(notification.userInfo, "oauth_token_secret"));
}

void OAuthAPI::_accessTokenReceived(const ns::Notification& notification) {
  const ns::Dictionary& reply = notification.userInfo;
  removeValueFromKeychainUsingName(kRequestTokenItem);
  removeValueFromKeychainUsingName(kRequestTokenSecretItem);
  addToKeychainUsingName(kAccessTokenItem, parameterText(reply, "oauth_token"));
  addToKeychainUsingName(kAccessTokenSecretItem, parameterText(reply, "oauth_token_secret"));
  std::optional<std::string> sessionHandle = parameterText(reply, "oauth_session_handle");
  addToKeychainUsingName(kSessionHandleItem, sessionHandle);
  // The refresh in this run needs the handle as much as the next run does.
  credentials_->setSessionHandle(sessionHandle);
  int lifetime = writeExpiryDate(reply);
  if (!refreshTimer_ && lifetime > 0) {
    ns::Weak<OAuthAPI> weak(this);
    refreshTimer_ = ns::Timer::scheduledTimer(static_cast<double>(lifetime), true, [weak](ns::Timer&) {
      if (ns::Ref<OAuthAPI> api = weak.lock()) api->_automaticallyRefreshAccessToken();
    });
  }
}

void OAuthAPI::_accessTokenRefreshed(const ns::Notification& notification) {
  const ns::Dictionary& reply = notification.userInfo;
  addToKeychainUsingName(kAccessTokenItem, parameterText(reply, "oauth_token"));
  addToKeychainUsingName(kAccessTokenSecretItem, parameterText(reply, "oauth_token_secret"));
  if (std::optional<std::string> sessionHandle = parameterText(reply, "oauth_session_handle")) {
    addToKeychainUsingName(kSessionHandleItem, sessionHandle);
    credentials_->setSessionHandle(sessionHandle);
  }
  writeExpiryDate(reply);
}

int OAuthAPI::writeExpiryDate(const ns::Dictionary& parameters) {
  int lifetime = ns::intValue(parameterText(parameters, "oauth_expires_in").value_or("0"));
  ns::UserDefaults::standardUserDefaults().setDouble(
      ns::Date::now().timeIntervalSinceReferenceDate() + static_cast<double>(lifetime), kLastExpiryDateKey);
  return lifetime;
}
