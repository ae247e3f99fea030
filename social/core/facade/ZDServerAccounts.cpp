// The account of the stored user options, the accounts put aside for other servers, and what the
// previous release's keychain items say of the servers a store's user may be of.
#include "social/core/facade/ZDServerAccounts.h"

#include <algorithm>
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
// The user this build proved for an account put aside: proven again when it comes back.
constexpr const char* kProvenUserKey = "ZuraDuzavAccountProvenUser";
// The servers an account put aside whose user no login proved may be of.
constexpr const char* kMayBeOfKey = "ZuraDuzavAccountMayBeOf";
// The key of an account put aside that may be of several servers: no server's origin, so it is taken
// back only by a server it may be of.
constexpr const char* kUnknownServerKey = "unknown";

// An owner or key as stored: an origin, or "scheme://host:port" as an earlier release typed it;
// nothing for a text that names no server.
std::optional<std::string> originOfStored(const std::string& text) {
  const std::optional<ns::URLOrigin> origin = ns::URLOrigin::ofText(text);
  return origin ? std::optional<std::string>(origin->text()) : std::nullopt;
}

// A server the previous release kept items for, as serversTheUserMayBeOf names it: the origin of a
// host written with its port, the bare host for any port of it; nothing for a placeholder or no host.
std::optional<std::string> nameOf(const OAuthEarlierKeyedServer& server) {
  const std::optional<ns::URLOrigin>& origin = server.origin();
  if (!origin || plat::isPlaceholderHost(origin->host())) return std::nullopt;
  return server.namesPort() ? origin->text() : origin->host();
}

void addOnce(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

bool anyStandsFor(const std::vector<std::string>& servers, const std::string& origin) {
  return std::any_of(servers.begin(), servers.end(),
                     [&origin](const std::string& server) { return standsFor(server, origin); });
}

std::vector<std::string> textsOf(const ns::Value& value) {
  std::vector<std::string> texts;
  if (const ns::Array* array = value.array()) {
    for (const ns::Value& each : *array) {
      if (each.string() != nullptr) texts.push_back(*each.string());
    }
  }
  return texts;
}

ns::Value valueOf(const std::vector<std::string>& texts) {
  ns::Array array;
  for (const std::string& text : texts) array.emplace_back(text);
  return ns::Value(std::move(array));
}

// What the previous release's keychain items say, against the ones the last start saw.
struct Evidence {
  bool seenBefore = false;               // a start recorded what it saw
  std::vector<std::string> tokens;       // every server an access token is kept for
  std::vector<std::string> freshTokens;  // those that held none when last seen: a sign-in since
  std::vector<std::string> freshItems;   // servers with an item not seen: a start pointed there since
  ns::Dictionary seen;                   // what this start sees, to record
};

Evidence evidenceOf(const ns::UserDefaults& store, const std::vector<OAuthEarlierKeyedServer>& earlier) {
  Evidence evidence;
  const std::optional<ns::Dictionary> before = store.dictionaryForKey(ZuraDuzavUserOptionEarlierItemsSeen);
  evidence.seenBefore = before.has_value();
  for (const OAuthEarlierKeyedServer& server : earlier) {
    const std::optional<std::string> name = nameOf(server);
    if (!name) continue;
    const bool token = server.holdsToken() || evidence.seen.objectForKey(*name).boolValue();
    evidence.seen.setObject(token, *name);
  }
  for (const auto& [name, token] : evidence.seen) {
    const ns::Value* was = before ? before->find(name) : nullptr;
    if (was == nullptr) addOnce(evidence.freshItems, name);
    if (!token.boolValue()) continue;
    addOnce(evidence.tokens, name);
    if (was == nullptr || !was->boolValue()) addOnce(evidence.freshTokens, name);
  }
  return evidence;
}

// The signed-in user the store's account holds; nothing for the device's player.
std::optional<std::string> signedInUser(const ns::UserDefaults& store) {
  const ns::Value stored = store.objectForKey(ZuraDuzavUserOptionLocalUser);
  const std::string id =
      stored.dictionary() != nullptr ? stored.dictionary()->objectForKey("resourceId").stringValue() : "";
  return ns::longLongValue(id) > 0 ? std::optional<std::string>(id) : std::nullopt;
}

// The user this build last proved for the store's account.
std::optional<std::string> recordedUser(const ns::UserDefaults& store) {
  return store.stringForKey(ZuraDuzavUserOptionAccountServerUser);
}

// Whether the store's account is the one this build proved: no user to prove (none signed in, or
// signed out), or the user this build signed in.
bool holdsTheProvenUser(const ns::UserDefaults& store) {
  const std::optional<std::string> user = signedInUser(store);
  return !user || recordedUser(store) == user;
}

// Whether the signed-in user is another than the one this build proved (signed out included).
bool userChangedSince(const ns::UserDefaults& store) { return signedInUser(store) != recordedUser(store); }

// The accounts put aside, keyed by origin whatever spelling stored them.
ns::Dictionary accountsOfOtherServers(const ns::UserDefaults& store) {
  ns::Dictionary others;
  for (const auto& [server, account] :
       store.dictionaryForKey(ZuraDuzavUserOptionAccountsOfOtherServers).value_or(ns::Dictionary())) {
    // A key that names no server could never be taken back by one; the unknown server's is taken back
    // by a server it may be of.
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

// Takes this server's account out of the ones put aside: its own, one kept for any port of its host,
// or the one of unknown server that may be of it (an earlier build recorded none it may be of: the
// servers this start found).
ns::Dictionary takeAccount(ns::Dictionary& others, const std::string& server, const ns::URL& url,
                           const std::vector<std::string>& mayBeOf) {
  std::string found;
  if (others.contains(server)) {
    found = server;
  } else {
    for (const auto& [key, kept] : others) {
      const ns::Dictionary* account = kept.dictionary();
      if (account == nullptr) continue;
      const std::optional<ns::URLOrigin> keptFor = ns::URLOrigin::ofText(key);
      const bool anyPortOfHost = account->contains(kAnyPortKey) && keptFor &&
                                 OAuthEarlierKeyedServer(keptFor->host()).standsFor(url);
      const ns::Value* recorded = account->find(kMayBeOfKey);
      const bool unknownServers = key == kUnknownServerKey &&
                                  anyStandsFor(recorded != nullptr ? textsOf(*recorded) : mayBeOf, server);
      if (anyPortOfHost || unknownServers) {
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

// The servers the store's user, and the records the previous release wrote since the last start, may
// be of: where it signed in since; else, where its signed-in user changed (signed out included),
// where it started since; else what was found for a user still not proven; else the owner (or, for a
// store naming none, the URL's server). For a store no start saw, every server it holds a token for.
std::vector<std::string> serversOf(const Evidence& evidence, const ns::UserDefaults& store,
                                   const std::string& server) {
  if (!evidence.seenBefore) {
    if (!evidence.tokens.empty()) return evidence.tokens;
  } else {
    if (!evidence.freshTokens.empty()) return evidence.freshTokens;
    if (userChangedSince(store) && !evidence.freshItems.empty()) return evidence.freshItems;
    if (!holdsTheProvenUser(store)) {
      const std::vector<std::string> recorded = serversTheUserMayBeOf(store);
      if (!recorded.empty()) return recorded;
    }
  }
  const std::optional<std::string> owner = store.stringForKey(ZuraDuzavUserOptionAccountServer);
  return {owner ? originOfStored(*owner).value_or(server) : server};
}

// Where the store's account goes when it is not the URL's server's: the server's key and whether any
// port of its host takes it back.
struct Aside {
  std::string key;
  bool anyPort = false;
};

std::optional<Aside> asideFor(const std::vector<std::string>& servers) {
  if (servers.size() != 1) return Aside{kUnknownServerKey};
  const std::string& server = servers.front();
  if (server.find("://") != std::string::npos) return Aside{server};
  const std::optional<ns::URLOrigin> origin = OAuthEarlierKeyedServer(server).origin();
  if (!origin) return std::nullopt;
  return Aside{origin->text(), true};
}

// Swaps the store's account for the one kept for `server` (none, as on a fresh install), the store's
// own going aside as `aside` says.
void swapAccount(ns::UserDefaults& store, const Aside& aside, bool proven,
                 const std::vector<std::string>& mayBeOf, const std::string& server, const ns::URL& url) {
  ns::Dictionary others = accountsOfOtherServers(store);
  ns::Dictionary mine = takeAccount(others, server, url, mayBeOf);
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
  if (aside.anyPort) kept.setObject(true, kAnyPortKey);
  if (proven && recordedUser(store)) kept.setObject(*recordedUser(store), kProvenUserKey);
  if (!proven) kept.setObject(valueOf(mayBeOf), kMayBeOfKey);
  others.setObject(ns::Value(std::move(kept)), aside.key);
  store.setObject(ns::Value(std::move(others)), ZuraDuzavUserOptionAccountsOfOtherServers);
  // What this build proved of the account that comes back, and the servers it may be of: those found
  // for it, else the one it was kept for.
  if (const ns::Value* back = mine.find(kProvenUserKey)) {
    store.setObject(*back, ZuraDuzavUserOptionAccountServerUser);
  } else {
    store.removeObjectForKey(ZuraDuzavUserOptionAccountServerUser);
  }
  const ns::Value* back = mine.find(kMayBeOfKey);
  store.setObject(back != nullptr ? *back : valueOf({server}), ZuraDuzavUserOptionAccountMayBeOf);
}

// A store whose account holds no user and no answer (a fresh install at this server) takes back the
// account of unknown server that may be of it: its user is then proven by this server's login, or not.
bool takeBackUnknownAccount(ns::UserDefaults& store, const std::string& server, const ns::URL& url,
                            const std::vector<std::string>& mayBeOf) {
  if (signedInUser(store) || store.stringForKey(ZuraDuzavUserOptionUserRivezApproval)) return false;
  ns::Dictionary others = accountsOfOtherServers(store);
  if (!others.contains(kUnknownServerKey)) return false;
  ns::Dictionary back = takeAccount(others, server, url, mayBeOf);
  if (back.empty()) return false;
  for (const char* key : kAccountKeys) {
    if (const ns::Value* value = back.find(key)) store.setObject(*value, key);
  }
  if (const ns::Value* servers = back.find(kMayBeOfKey))
    store.setObject(*servers, ZuraDuzavUserOptionAccountMayBeOf);
  store.setObject(ns::Value(std::move(others)), ZuraDuzavUserOptionAccountsOfOtherServers);
  return true;
}

// The account of unknown server is the owner's own once a login proved its user at a server it may be
// of: its records are claimed by that login, and it is no longer kept aside.
bool dropUnknownAccountOf(ns::UserDefaults& store, const std::string& user, const std::string& owner) {
  ns::Dictionary others = accountsOfOtherServers(store);
  const ns::Value* unknown = others.find(kUnknownServerKey);
  if (unknown == nullptr) return false;
  const ns::Dictionary account = accountOf(*unknown);
  const ns::Value* servers = account.find(kMayBeOfKey);
  const ns::Value stored = account.objectForKey(ZuraDuzavUserOptionLocalUser);
  const bool sameUser =
      stored.dictionary() != nullptr && stored.dictionary()->objectForKey("resourceId").stringValue() == user;
  if (!sameUser ||
      !anyStandsFor(servers != nullptr ? textsOf(*servers) : serversTheUserMayBeOf(store), owner)) {
    return false;
  }
  others.removeObjectForKey(kUnknownServerKey);
  store.setObject(ns::Value(std::move(others)), ZuraDuzavUserOptionAccountsOfOtherServers);
  return true;
}

// Where the previous release signed in since under a token of its own, beside the one this build
// keeps for that server, as the store's user (one only this device holds): the server that user was
// made at in place of the player's own. Read at whatever server this start is at, as the next start
// no longer sees that sign-in as new: the URL's server where it is one of them, else the one server
// it can be; nothing where the host the previous release named stands for several.
std::optional<std::string> serverMadeInPlaceAt(const Evidence& evidence,
                                               const std::vector<std::string>& mayBeOf,
                                               const std::vector<std::string>& ownTokens,
                                               const std::string& server) {
  std::vector<std::string> servers;
  for (const std::string& stored : ownTokens) {
    const std::optional<std::string> origin = originOfStored(stored);
    if (origin && anyStandsFor(evidence.freshTokens, *origin) && anyStandsFor(mayBeOf, *origin))
      addOnce(servers, *origin);
  }
  if (std::find(servers.begin(), servers.end(), server) != servers.end()) return server;
  return servers.size() == 1 ? std::optional<std::string>(servers.front()) : std::nullopt;
}

// Sets the value unless the store holds it already; whether it changed.
bool setChanged(ns::UserDefaults& store, ns::Value value, const char* key) {
  if (store.objectForKey(key) == value) return false;
  store.setObject(std::move(value), key);
  return true;
}

}  // namespace

std::optional<std::string> storedOwner(const ns::UserDefaults& store) {
  const std::optional<std::string> owner = store.stringForKey(ZuraDuzavUserOptionAccountServer);
  return owner && holdsTheProvenUser(store) ? originOfStored(*owner) : std::nullopt;
}

bool noteSignedInUser(ns::UserDefaults& store) {
  const std::optional<std::string> user = signedInUser(store);
  if (recordedUser(store) == user) return false;
  if (user) {
    store.setObject(*user, ZuraDuzavUserOptionAccountServerUser);
  } else {
    store.removeObjectForKey(ZuraDuzavUserOptionAccountServerUser);
  }
  const std::optional<std::string> owner = storedOwner(store);
  if (user && owner) dropUnknownAccountOf(store, *user, *owner);
  return true;
}

Kept keepWithServer(ns::UserDefaults& store, const ns::URL& url, const KeychainServers& keychain) {
  const std::optional<ns::URLOrigin> origin = ns::URLOrigin::of(url);
  if (!origin) return {};
  const std::string& server = origin->text();
  const Evidence evidence = evidenceOf(store, keychain.earlier);
  const std::optional<std::string> owner =
      originOfStored(store.stringForKey(ZuraDuzavUserOptionAccountServer).value_or(""));
  // The same number signed in at another server since is another player.
  const bool signedInElsewhere =
      std::any_of(evidence.freshTokens.begin(), evidence.freshTokens.end(),
                  [&owner](const std::string& name) { return !owner || !standsFor(name, *owner); });
  const bool proven = owner && holdsTheProvenUser(store) && (!signedInElsewhere || !signedInUser(store));
  const std::vector<std::string> mayBeOf = serversOf(evidence, store, server);
  std::optional<Aside> aside;
  if (proven) {
    if (*owner != server) aside = Aside{*owner};
  } else if (!anyStandsFor(mayBeOf, server)) {
    aside = asideFor(mayBeOf);
  }
  const std::optional<std::string> user = signedInUser(store);
  const std::optional<std::string> madeInPlaceAt =
      !proven && user && !store.boolForKey(ZuraDuzavUserOptionLastLoggedInUserNonDeviceCredential)
          ? serverMadeInPlaceAt(evidence, mayBeOf, keychain.ownTokens, server)
          : std::nullopt;
  bool changed = false;
  if (madeInPlaceAt) {
    changed |= setChanged(store, ns::Value(ns::Dictionary{{"server", *madeInPlaceAt}, {"user", *user}}),
                          ZuraDuzavUserOptionUserMadeInPlace);
  }
  changed |= setChanged(store, valueOf(proven ? std::vector<std::string>{*owner} : mayBeOf),
                        ZuraDuzavUserOptionAccountMayBeOf);
  if (aside) {
    swapAccount(store, *aside, proven, mayBeOf, server, url);
    changed = true;
  } else if (proven && !user) {
    changed |= takeBackUnknownAccount(store, server, url, mayBeOf);
  } else if (proven) {
    changed |= dropUnknownAccountOf(store, *user, *owner);
  }
  changed |= setChanged(store, ns::Value(server), ZuraDuzavUserOptionAccountServer);
  changed |= setChanged(store, ns::Value(evidence.seen), ZuraDuzavUserOptionEarlierItemsSeen);
  const std::vector<std::string> found = unclaimedFoundRecordsMayBeOf(store, mayBeOf);
  changed |= setChanged(store, valueOf(found), ZuraDuzavUserOptionFoundRecordsMayBeOf);
  // The same user signed in at another server since is no longer the one this build proved.
  if (!proven && !aside && user && recordedUser(store) == user) {
    store.removeObjectForKey(ZuraDuzavUserOptionAccountServerUser);
    changed = true;
  }
  if (changed) store.synchronize();
  return {aside.has_value(), found};
}

std::vector<std::string> unclaimedFoundRecordsMayBeOf(const ns::UserDefaults& store,
                                                      const std::vector<std::string>& foundNow) {
  std::vector<std::string> servers = textsOf(store.objectForKey(ZuraDuzavUserOptionFoundRecordsMayBeOf));
  for (const std::string& server : foundNow) addOnce(servers, server);
  return servers;
}

void foundRecordsClaimed(ns::UserDefaults& store) {
  if (store.objectForKey(ZuraDuzavUserOptionFoundRecordsMayBeOf).isNull()) return;
  store.removeObjectForKey(ZuraDuzavUserOptionFoundRecordsMayBeOf);
  store.synchronize();
}

std::optional<std::string> provenSignedInUser(const ns::UserDefaults& store) {
  return storedOwner(store) ? signedInUser(store) : std::nullopt;
}

std::vector<std::string> serversTheUserMayBeOf(const ns::UserDefaults& store) {
  return textsOf(store.objectForKey(ZuraDuzavUserOptionAccountMayBeOf));
}

bool standsFor(const std::string& server, const std::string& origin) {
  const std::optional<ns::URLOrigin> named = ns::URLOrigin::ofText(origin);
  if (!named) return false;
  if (server.find("://") != std::string::npos) return ns::URLOrigin::ofText(server) == named;
  const std::optional<ns::URL> url = ns::URL::URLWithString(named->text() + "/");
  return url && OAuthEarlierKeyedServer(server).standsFor(*url);
}

std::optional<std::string> userMadeInPlace(const ns::UserDefaults& store) {
  const std::optional<ns::Dictionary> recorded = store.dictionaryForKey(ZuraDuzavUserOptionUserMadeInPlace);
  const std::optional<std::string> owner = storedOwner(store);
  if (!recorded || !owner || recorded->objectForKey("server").stringValue() != *owner) return std::nullopt;
  const std::string user = recorded->objectForKey("user").stringValue();
  return user.empty() ? std::nullopt : std::optional<std::string>(user);
}

}  // namespace ZDServerAccounts
