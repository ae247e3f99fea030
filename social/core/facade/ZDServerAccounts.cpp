// The account of the stored user options and the accounts put aside for other servers.
#include "social/core/facade/ZDServerAccounts.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/ns/net/URLOrigin.h"
#include "platform/ns/strings/StringConversions.h"
#include "platform/plat/net/PlaceholderHost.h"

namespace ZDServerAccounts {
namespace {

// Marks an account put aside for a server of which only the host is known.
constexpr const char* kAnyPortKey = "ZuraDuzavAccountServerAnyPort";
// Marks the account of a store that recorded no owner, put aside: the offline records that name no
// server are its, and wait with it.
constexpr const char* kHoldsUnlabelledRecordsKey = "ZuraDuzavAccountHoldsUnlabelledRecords";
// The key of an account put aside whose server is not known: no server's origin, so none takes it
// back, and the records that wait with it are never given to a server it may not belong to.
constexpr const char* kUnknownServerKey = "unknown";

// An owner or key as stored: an origin, or "scheme://host:port" as an earlier release typed it;
// nothing for a text that names no server.
std::optional<std::string> originOfStored(const std::string& text) {
  const std::optional<ns::URLOrigin> origin = ns::URLOrigin::ofText(text);
  return origin ? std::optional<std::string>(origin->text()) : std::nullopt;
}

// The server the store's account belongs to, and whether any port of its host stands for it.
struct Owner {
  std::string origin;
  bool anyPort = false;
  bool recordedNone = false;  // found from the keychain, the store naming no owner
};

std::optional<Owner> ownerOf(const ns::UserDefaults& store, const ns::URL& url,
                             const std::vector<OAuthEarlierKeyedServer>& earlier) {
  if (const std::optional<std::string> owner = storedOwner(store)) return Owner{*owner};
  // No owner recorded: the servers the keychain's items were kept for. Where one is not the URL's,
  // the account may be its: it goes aside for it rather than to a server it may not belong to.
  // Where the items name more than one server (the URL's among them or not), the previous release
  // signed in at each and the store holds whichever was last: no server is known to be its.
  std::optional<Owner> other;
  bool urlsServerNamed = false;
  for (const OAuthEarlierKeyedServer& server : earlier) {
    const std::optional<ns::URLOrigin>& origin = server.origin();
    if (!origin || plat::isPlaceholderHost(origin->host())) continue;
    if (server.standsFor(url)) {
      urlsServerNamed = true;
    } else if (!other) {
      other = Owner{origin->text(), !server.namesPort(), true};
    } else if (other->origin != origin->text() || other->anyPort == server.namesPort()) {
      return Owner{kUnknownServerKey, false, true};
    }
  }
  if (other && urlsServerNamed) return Owner{kUnknownServerKey, false, true};
  return other;
}

// The accounts put aside, keyed by origin whatever spelling stored them.
ns::Dictionary accountsOfOtherServers(const ns::UserDefaults& store) {
  ns::Dictionary others;
  for (const auto& [server, account] :
       store.dictionaryForKey(ZuraDuzavUserOptionAccountsOfOtherServers).value_or(ns::Dictionary())) {
    // A key that names no server could never be taken back by one; the unknown server's is kept
    // for the records that wait with it.
    if (server == kUnknownServerKey) {
      others.setObject(account, server);
    } else if (const std::optional<std::string> origin = originOfStored(server)) {
      // Two spellings of one server: the account kept under the origin as written now wins, as its
      // tokens are read first (OAuthAPI), and otherwise the first.
      if (!others.contains(*origin) || server == *origin) others.setObject(account, *origin);
    }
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
      const std::optional<ns::URLOrigin> keptFor = ns::URLOrigin::ofText(key);
      if (account != nullptr && account->contains(kAnyPortKey) && keptFor &&
          OAuthEarlierKeyedServer(keptFor->host()).standsFor(url)) {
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

// The signed-in user the store's account holds; nothing for the device's player.
std::optional<std::string> signedInUser(const ns::UserDefaults& store) {
  const ns::Value stored = store.objectForKey(ZuraDuzavUserOptionLocalUser);
  const std::string id =
      stored.dictionary() != nullptr ? stored.dictionary()->objectForKey("resourceId").stringValue() : "";
  return ns::longLongValue(id) > 0 ? std::optional<std::string>(id) : std::nullopt;
}

// Whether the store's account is still the one the owner was stored with: a user signed in since by
// the previous release (which knows no owner) is not, whatever server it signed in at. A store that
// recorded no user, or whose user signed out, is.
bool holdsTheOwnersAccount(const ns::UserDefaults& store) {
  const std::optional<std::string> recorded = store.stringForKey(ZuraDuzavUserOptionAccountServerUser);
  const std::optional<std::string> user = signedInUser(store);
  return !recorded || !user || *recorded == *user;
}

}  // namespace

std::optional<std::string> storedOwner(const ns::UserDefaults& store) {
  const std::optional<std::string> owner = store.stringForKey(ZuraDuzavUserOptionAccountServer);
  return owner && holdsTheOwnersAccount(store) ? originOfStored(*owner) : std::nullopt;
}

bool noteSignedInUser(ns::UserDefaults& store) {
  const std::optional<std::string> user = signedInUser(store);
  if (store.stringForKey(ZuraDuzavUserOptionAccountServerUser) == user) return false;
  if (user) {
    store.setObject(*user, ZuraDuzavUserOptionAccountServerUser);
  } else {
    store.removeObjectForKey(ZuraDuzavUserOptionAccountServerUser);
  }
  return true;
}

bool keepWithServer(ns::UserDefaults& store, const ns::URL& url,
                    const std::vector<OAuthEarlierKeyedServer>& earlier) {
  const std::optional<ns::URLOrigin> origin = ns::URLOrigin::of(url);
  if (!origin) return false;
  const std::string& server = origin->text();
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
  bool written = anotherServers;
  if (store.stringForKey(ZuraDuzavUserOptionAccountServer) != server) {
    store.setObject(server, ZuraDuzavUserOptionAccountServer);
    written = true;
  }
  if (noteSignedInUser(store) || written) store.synchronize();
  return anotherServers;
}

std::optional<std::string> ownerOfUnlabelledRecords(const ns::UserDefaults& store) {
  for (const auto& [server, account] : accountsOfOtherServers(store)) {
    const ns::Dictionary* options = account.dictionary();
    if (options != nullptr && options->contains(kHoldsUnlabelledRecordsKey)) return std::nullopt;
  }
  return storedOwner(store);
}

}  // namespace ZDServerAccounts
