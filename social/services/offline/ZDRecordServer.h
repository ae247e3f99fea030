// ZDRecordServer: which server a record of the offline tables belongs to, as the text the tables
// keep in their "server" column. Independent servers number their players alike, so a user id
// names a player only together with its server: a record is read, sent and merged only under the
// server it was made for.
//
// The device's player (user "0": no one logged in, no server, or the player declined the service)
// belongs to no server: its records are the device's, kept under "" whatever server is set, and a
// login adopts them (see ZDAchievementService and ZDHighScoreService). A signed-in user belongs to
// the stored account's server (the facade's ZuraDuzavUserOptionAccountServer, which stays while no
// server is configured) or, for a store that names none yet, the configured server; with neither
// the server is unknown, and such a user's records are kept without one (NULL) until a start that
// knows it claims them. Main thread.
#pragma once

#include <optional>
#include <string>

class ZDSqlQuery;

class ZDRecordServer {
 public:
  // The server of the user's records: "" for the device's player, the account's server as
  // ns::originOf gives it, or nothing while that is unknown.
  static std::optional<std::string> ofUser(const std::string& userId);
  // The server the stored account belongs to (see above); nothing when unknown.
  static std::optional<std::string> ofAccount();
  // The server the rows that name none belong to, once the account logic has decided it
  // (ZDServerAccounts::ownerOfUnlabelledRecords); nothing until then.
  static std::optional<std::string> ofUnlabelledRecords();
  // Whether the id is the device's player's: no signed-in user.
  static bool isDevicePlayer(const std::string& userId);
  // Binds the user's server (ofUser; NULL while unknown, which matches no row) to ":server".
  static void bindUser(ZDSqlQuery& query, const std::string& userId);
};

// The device's player as a condition on a user-id column, for statements written as literals: the
// same players as isDevicePlayer.
#define ZD_DEVICE_PLAYER(column) "(" column " IS NULL OR " column " <= 0)"
