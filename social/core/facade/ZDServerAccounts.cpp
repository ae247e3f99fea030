// The account of the stored user options and the accounts put aside for other servers.
#include "social/core/facade/ZDServerAccounts.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/ns/net/URLOrigin.h"
#include "platform/plat/net/PlaceholderHost.h"

namespace ZDServerAccounts {
namespace {

// Marks an account put aside for a server of which only the host is known.
constexpr const char* kAnyPortKey = "ZuraDuzavAccountServerAnyPort";
// Marks the account of a store that recorded no owner, put aside: the offline records that name no
// server are its, and wait with it.
constexpr const char* kHoldsUnlabelledRecordsKey = "ZuraDuzavAccountHoldsUnlabelledRecords";

// An owner or key as stored: an origin, or "scheme://host:port" as an earlier release typed it.
std::string originOfStored(const std::string& text) {
  const std::optional<ns::URL> url = ns::URL::URLWithString(text);
  const std::string origin = url ? ns::originOf(*url) : std::string();
  return origin.empty() ? text : origin;
}

std::string hostOfOrigin(const std::string& origin) {
  const std::optional<ns::URL> url = ns::URL::URLWithString(origin);
  return url ? url->host() : std::string();
}

// The server the store's account belongs to, and whether any port of its host stands for it.
struct Owner {
  std::string origin;
  bool anyPort = false;
  bool recordedNone = false;  // found from the keychain, the store naming no owner
};

std::optional<Owner> ownerOf(const ns::UserDefaults& store, const ns::URL& url,
                             const std::vector<OAuthEarlierKeyedServer>& earlier) {
  if (const std::optional<std::string> owner = store.stringForKey(ZuraDuzavUserOptionAccountServer))
    return Owner{originOfStored(*owner)};
  // No owner recorded: the servers the keychain's items were kept for. Where one is not the URL's,
  // the account may be its: it goes aside for it rather than to a server it may not belong to.
  for (const OAuthEarlierKeyedServer& server : earlier) {
    const std::string host = hostOfOrigin(server.origin());
    if (host.empty() || plat::isPlaceholderHost(host) || server.standsFor(url)) continue;
    return Owner{server.origin(), !server.namesPort(), true};
  }
  return std::nullopt;
}

// The accounts put aside, keyed by origin whatever spelling stored them.
ns::Dictionary accountsOfOtherServers(const ns::UserDefaults& store) {
  ns::Dictionary others;
  for (const auto& [server, account] :
       store.dictionaryForKey(ZuraDuzavUserOptionAccountsOfOtherServers).value_or(ns::Dictionary())) {
    others.setObject(account, originOfStored(server));
  }
  return others;
}

// An account as put aside: its options; one put aside before the consent was kept per server is its
// local user alone.
ns::Dictionary accountOf(const ns::Value& kept) {
  const ns::Dictionary* account = kept.dictionary();
  if (account != nullptr && account->contains(ZuraDuzavUserOptionLocalUser)) return *account;
  ns::Dictionary user;
  if (!kept.isNull()) user.setObject(kept, ZuraDuzavUserOptionLocalUser);
  return user;
}

// Takes this server's account out of the ones put aside: its own, or one kept for any port of its host.
ns::Dictionary takeAccount(ns::Dictionary& others, const std::string& server, const ns::URL& url) {
  std::string found;
  if (others.contains(server)) {
    found = server;
  } else {
    for (const auto& [key, kept] : others) {
      const ns::Dictionary* account = kept.dictionary();
      if (account != nullptr && account->contains(kAnyPortKey) &&
          OAuthEarlierKeyedServer(hostOfOrigin(key)).standsFor(url)) {
        found = key;
        break;
      }
    }
  }
  if (found.empty()) return {};
  ns::Dictionary account = accountOf(others.objectForKey(found));
  others.removeObjectForKey(found);
  return account;
}

}  // namespace

bool keepWithServer(ns::UserDefaults& store, const ns::URL& url, const std::vector<OAuthEarlierKeyedServer>& earlier) {
  const std::string server = ns::originOf(url);
  if (server.empty()) return false;
  const std::optional<Owner> owner = ownerOf(store, url, earlier);
  const bool anotherServers = owner && owner->origin != server;
  if (anotherServers) {
    ns::Dictionary others = accountsOfOtherServers(store);
    ns::Dictionary mine = takeAccount(others, server, url);
    ns::Dictionary kept;
    for (const char* key : kAccountKeys) {
      ns::Value value = store.objectForKey(key);
      if (!value.isNull()) kept.setObject(std::move(value), key);
      if (const ns::Value* own = mine.find(key)) {
        store.setObject(*own, key);
      } else {
        store.removeObjectForKey(key);
      }
    }
    if (owner->anyPort) kept.setObject(true, kAnyPortKey);
    if (owner->recordedNone) kept.setObject(true, kHoldsUnlabelledRecordsKey);
    others.setObject(ns::Value(std::move(kept)), owner->origin);
    store.setObject(ns::Value(std::move(others)), ZuraDuzavUserOptionAccountsOfOtherServers);
  }
  if (store.stringForKey(ZuraDuzavUserOptionAccountServer) != server) {
    store.setObject(server, ZuraDuzavUserOptionAccountServer);
    store.synchronize();
  }
  return anotherServers;
}

std::optional<std::string> ownerOfUnlabelledRecords(const ns::UserDefaults& store) {
  for (const auto& [server, account] : accountsOfOtherServers(store)) {
    const ns::Dictionary* options = account.dictionary();
    if (options != nullptr && options->contains(kHoldsUnlabelledRecordsKey)) return std::nullopt;
  }
  const std::optional<std::string> owner = store.stringForKey(ZuraDuzavUserOptionAccountServer);
  if (!owner) return std::nullopt;
  return originOfStored(*owner);
}

}  // namespace ZDServerAccounts
