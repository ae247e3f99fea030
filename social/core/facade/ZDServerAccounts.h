// ZDServerAccounts: an account belongs to the server that made it. The stored user options hold the
// account of one server, the owner (ZuraDuzavUserOptionAccountServer, an ns::URLOrigin text); the
// accounts of the other servers a player has used wait under their origins
// (ZuraDuzavUserOptionAccountsOfOtherServers) for their server to come back. An account is every
// option of kAccountKeys: the local user, the player's approval of the service and the intro's last
// step, so that a new server is asked about as on a fresh install. (Its tokens are kept by the
// keychain under the server's origin, its pending records by the offline tables.)
//
// What earlier releases stored reads on: an owner or a key written as "scheme://host:port" as typed,
// or as an origin an earlier build spelt otherwise ("https://localhost.:47101", "https://[0:0::1]"),
// is read through ns::URLOrigin (of two keys that name one server, the one spelt as now wins); an
// account put aside with the local user alone is that user. A store
// with no owner at all was written by the previous release for the server its keychain items name
// (OAuthAPI::serversOfEarlierKeyedItems; placeholder hosts are no server). It is taken as that
// server's only when the URL names it; otherwise it is put aside for it. Items of more than one
// server leave it no known server: it is put aside for none, and the offline records that name no
// server wait with it rather than go to a server they may not be of. That release named the host
// alone, which every port of the host shared: such an account is taken by any port of its host and put
// aside marked so, to be found by any port of it.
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

// The server the store's account belongs to: its owner as an origin, however it was spelt; nothing
// when the store names none, or when its account is a user signed in since by the previous release
// (it is then read as a store of that release: by its keychain items).
std::optional<std::string> storedOwner(const ns::UserDefaults& store);

// Makes the store's account the one of the server `url` names: another server's is put aside under
// that server, and this server's own (or none, as on a fresh install) takes its place; the owner is
// then `url`'s origin. `earlier` says which servers the keychain items of a store without an owner
// were kept for. Every change is written at once (one synchronize, so a kill keeps all or none).
// True when the account in the options changed; nothing happens for a URL without a host.
bool keepWithServer(ns::UserDefaults& store, const ns::URL& url, const std::vector<OAuthEarlierKeyedServer>& earlier);

// Records the signed-in user of the store's account (none for the device's player) as the one the
// owner's account holds, not synchronized; true when that changed. Every change of the local user
// calls it, so that a user the previous release signed in is told from the owner's.
bool noteSignedInUser(ns::UserDefaults& store);

// The server the offline records that name none belong to (rows written before records named their
// server: those of the store's account). The owner's origin once the store's account has one;
// nothing while it has none, or while a store that recorded no owner has its account put aside for
// another server: the rows wait for that account to come back.
std::optional<std::string> ownerOfUnlabelledRecords(const ns::UserDefaults& store);

}  // namespace ZDServerAccounts
