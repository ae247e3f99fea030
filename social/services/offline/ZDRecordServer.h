// ZDRecordServer: which server a record of the offline tables belongs to, as the text the tables
// keep in their "server" column. Independent servers number their players alike, so a user id
// names a player only together with its server: a record is read, sent and merged only under the
// server it was made for.
//
// The device's player (user "0": no one logged in, no server, or the player declined the service)
// belongs to no server: its records are the device's, kept under "" whatever server is set, and a
// login adopts them (see ZDAchievementService and ZDHighScoreService). A signed-in user belongs to
// the stored account's server (the facade's ZuraDuzavUserOptionAccountServer, which stays while no
// server is configured) or, for a store that names none yet, the configured server. With neither
// (a player of the previous release started without a server) the server is unknown: such a user's
// records are kept, read and merged under kUnknownServer, a value like any other, so the tables'
// unique keys hold for them (a NULL would key nothing).
//
// Rows that name no server of their own are claimed (unlabelledRecordMoves): rows with no server
// (NULL) come from a layout before servers were recorded, or from the previous release writing into
// this layout after a downgrade; a signed-in user's rows under the device's "" are that release's
// adoption of the device's records. So are rows that name their server in a spelling ns::URLOrigin no
// longer writes (an earlier build kept "https://localhost.:47101" or "https://[0:0::1]"): they go to
// the origin as it is written now. The device's player's go to the device; the others, with the
// rows under kUnknownServer, to the server the account logic settles for them
// (ZDServerAccounts::ownerOfUnlabelledRecords), and until it has, to kUnknownServer. Main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ZDSqlQuery;

class ZDRecordServer {
 public:
  // The server of records made while the signed-in user's server is unknown. No origin: it names
  // no scheme.
  static constexpr const char* kUnknownServer = "unknown";

  // One move of rows that name no server of their own: a condition on a table's "server" and
  // "user_id" columns, and the server its rows take, each keeping its user.
  struct Move {
    std::string rows;
    std::string server;
  };

  // The server of the user's records: "" for the device's player, the account's server as
  // ns::URLOrigin gives it, or kUnknownServer.
  static std::string ofUser(const std::string& userId);
  // The server the stored account belongs to (see above); nothing when unknown.
  static std::optional<std::string> ofAccount();
  // The server the rows that name none belong to, once the account logic has decided it
  // (ZDServerAccounts::ownerOfUnlabelledRecords); nothing until then.
  static std::optional<std::string> ofUnlabelledRecords();
  // The moves that give every row naming no server of its own the server it belongs to, or
  // kUnknownServer while that is not settled, each row naming its server in an earlier spelling that
  // server's origin as written now; in order.
  static std::vector<Move> unlabelledRecordMoves();
  // Whether the id is the device's player's: no signed-in user.
  static bool isDevicePlayer(const std::string& userId);
  // Binds the user's server (ofUser) to ":server".
  static void bindUser(ZDSqlQuery& query, const std::string& userId);

  // A statement's text for the layout `table` has now, with or without its "server" column: the
  // parts in braces name the column; they are kept (without the braces) where the table has it and
  // left out where it has none (a start whose migration failed keeps the layout before servers were
  // recorded, and keeps what it makes in it).
  static std::string statementFor(std::string_view text, const std::string& table);
};

// The device's player as a condition on a user-id column, for statements written as literals: the
// same players as isDevicePlayer.
#define ZD_DEVICE_PLAYER(column) "(" column " IS NULL OR " column " <= 0)"
