// ZDServerAccounts: an account belongs to the server that made it. The stored user options hold the
// account of one server, the owner (ZuraDuzavUserOptionAccountServer, an ns::URLOrigin text); the
// accounts of the other servers a player has used wait under their origins
// (ZuraDuzavUserOptionAccountsOfOtherServers) for their server to come back. An account is every
// option of kAccountKeys: the local user, the player's approval of the service and the intro's last
// step, so that a new server is asked about as on a fresh install. (Its tokens are kept by the
// keychain under the server's origin, its pending records by the offline tables.)
//
// A user number is a server's own, and a store's user is the owner's only once a login proved it: the
// user this build signed in (ZuraDuzavUserOptionAccountServerUser, noted at every change of the local
// user) while nothing says the previous release signed in elsewhere since. The previous release
// knows no owner and keeps its items in the keychain by host; a start reads what it did since the
// last start from those items (the ones seen then are recorded, ZuraDuzavUserOptionEarlierItemsSeen):
// an access token kept for a server it was not holding before is a sign-in there, an item without
// one is only a start pointed at that server (a mistyped or unreachable URL is enough). A store whose
// user is not proven (another user, or the same number signed in at another server) may be of the
// servers that evidence names (serversTheUserMayBeOf): it stays in place when the URL's server is one
// of them, and waits for its server otherwise (for the one server, or under "unknown" for several,
// taken back by any of them). Its records wait under those servers too (ZDRecordServer), until one of
// their logins answers the user they name.
//
// What earlier releases stored reads on: an owner or a key written as "scheme://host:port" as typed,
// or as an origin an earlier build spelt otherwise ("https://localhost.:47101", "https://[0:0::1]"),
// is read through ns::URLOrigin (of two keys that name one server, the one spelt as now wins); an
// account put aside with the local user alone is that user. A store
// with no owner at all was written by the previous release for the servers whose keychain items hold
// a token (placeholder hosts are no server; a server it only started at made no account). That
// release named the host alone, which every port of the host shared: such an account is taken by any
// port of its host and put aside marked so, to be found by any port of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ns/data/UserDefaults.h"
#include "platform/ns/net/URL.h"
#include "social/core/facade/ZuraDuzavUserOptionKeys.h"
#include "social/foundation/oauth/OAuthEarlierKeyedServer.h"

namespace ZDServerAccounts {

// The user options that belong to a server's account.
inline constexpr const char* kAccountKeys[] = {ZuraDuzavUserOptionLocalUser, ZuraDuzavUserOptionUserRivezApproval,
                                               ZuraDuzavUserOptionDoneWithGetTheMost};

// What the keychain says of the servers a player signed in at: those the previous release kept items
// for (OAuthAPI::serversOfEarlierKeyedItems), and the origins this build keeps an access token under
// (OAuthAPI::originsOfOwnTokens).
struct KeychainServers {
  std::vector<OAuthEarlierKeyedServer> earlier;
  std::vector<std::string> ownTokens;
};

// The server the store's account belongs to, with its user proven: its owner as an origin, however it
// was spelt; nothing when the store names none, or when its user is not the one this build signed in
// (a user the previous release signed in since, or none recorded).
std::optional<std::string> storedOwner(const ns::UserDefaults& store);

// What a start settled: whether the store's account is another now, and the servers the records the
// previous release wrote since the last start (those that name no server of their own) may be of,
// with those of an earlier start whose claim was not written (unclaimedFoundRecordsMayBeOf).
struct Kept {
  bool accountChanged = false;
  std::vector<std::string> foundRecordsMayBeOf;
};

// Makes the store's account the one of the server `url` names: another server's is put aside under
// that server, and this server's own (or none, as on a fresh install) takes its place; the owner is
// then `url`'s origin. `keychain` says what the previous release did since the last start, and so
// which servers an account whose user is not proven, and the records found, may be of. Every change
// is written at once (one synchronize, so a kill keeps all or none), the servers of the records found
// with them until foundRecordsClaimed. Nothing happens for a URL without a host.
Kept keepWithServer(ns::UserDefaults& store, const ns::URL& url, const KeychainServers& keychain);

// The servers records found now may be of: those of a start whose claim was not written yet (its
// keychain evidence is spent: rows it found are still found), then `foundNow`, each once.
std::vector<std::string> unclaimedFoundRecordsMayBeOf(const ns::UserDefaults& store,
                                                      const std::vector<std::string>& foundNow);

// The records found were given their label: a later start labels what it finds by its own evidence.
// Synchronized when it changed anything.
void foundRecordsClaimed(ns::UserDefaults& store);

// Records the signed-in user of the store's account (none for the device's player) as the one the
// owner's account holds, proven, not synchronized; true when that changed. Every change of the local
// user by this build calls it.
bool noteSignedInUser(ns::UserDefaults& store);

// The store's signed-in user when a login proved it at the owner (storedOwner); nothing for the
// device's player or a user not proven.
std::optional<std::string> provenSignedInUser(const ns::UserDefaults& store);

// The servers a user of the store whose server is not proven may be of, as the last start found them
// (origin texts, or a bare host for any port of it): the records that name no server wait for a
// login at one of them. Empty before any start found some.
std::vector<std::string> serversTheUserMayBeOf(const ns::UserDefaults& store);

// Whether a server as serversTheUserMayBeOf names it stands for the server of the origin text.
bool standsFor(const std::string& server, const std::string& origin);

// The user the previous release made at the owner's server in place of the player's own, where the
// device knows one: it signed in there under its own token beside the one this build keeps for that
// server, as a user with no credential but the device (found by the first start after, at whatever
// server). Its records go to the account the owner's login settles on.
std::optional<std::string> userMadeInPlace(const ns::UserDefaults& store);

}  // namespace ZDServerAccounts
