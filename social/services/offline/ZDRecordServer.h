// ZDRecordServer: which server a record of the offline tables belongs to, as the text the tables
// keep in their "server" column. Independent servers number their players alike, so a user id
// names a player only together with its server: a record is read, sent and merged only under the
// server it was made for.
//
// The device's player (user "0": no one logged in, no server, or the player declined the service)
// belongs to no server: its records are the device's, kept under "" whatever server is set, and a
// login adopts them (see ZDAchievementService and ZDHighScoreService). A signed-in user belongs to
// the stored account's server once a login proved the user there (ZDServerAccounts::storedOwner).
// Until then its server is not known: its records are kept, read and merged under a label naming the
// servers the user may be of (ZDServerAccounts::serversTheUserMayBeOf), "unknown" followed by each,
// a value like any other, so the tables' unique keys hold for them (a NULL would key nothing).
//
// Rows that name no server of their own wait for a login that proves whose they are
// (unlabelledRecordMoves): rows with no server (NULL) come from a layout before servers were
// recorded, or from the previous release writing into this layout after a downgrade; a signed-in
// user's rows under the device's "" are that release's writes or adoption of the device's records.
// So are rows that name their server in a spelling ns::URLOrigin no longer writes (an earlier build
// kept "https://localhost.:47101" or "https://[0:0::1]"): they go to the origin as it is written now.
// The device's player's go to the device. The others are found at a start that read the keychain and
// take that start's label (with the servers of an earlier start whose label could not be written:
// ZDServerAccounts::unclaimedFoundRecordsMayBeOf): each row keeps the servers it may be of, whatever
// later starts find. A
// labelled row goes to a server when that server's login, signed with the token kept for it,
// answered the user the row names; a user the previous release made at that server in place of the
// player's own (ZDServerAccounts::userMadeInPlace) gives its rows to the user the login settled on.
// Main thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ZDSqlQuery;

class ZDRecordServer {
 public:
  // The first word of every label of records whose server is not known. No origin: it names no
  // scheme. Alone (as an earlier build wrote it), it names no server: the account's own settle it.
  static constexpr const char* kUnknownServer = "unknown";

  // One move of rows that name no server of their own: a condition on a table's "server" and
  // "user_id" columns, the server its rows take, and the user they take (each keeps its own when
  // none is given).
  struct Move {
    std::string rows;
    std::string server;
    std::optional<std::string> user;
  };

  // The server of the user's records: "" for the device's player, the account's proven server as
  // ns::URLOrigin gives it, or the label of the servers the user may be of.
  static std::string ofUser(const std::string& userId);
  // The account's server when a login proved its user (ZDServerAccounts::storedOwner); nothing else.
  static std::optional<std::string> ofAccount();
  // The label of records that wait for a login at one of the servers.
  static std::string awaiting(const std::vector<std::string>& servers);
  // Whether the server text is such a label, and the servers it names.
  static bool isAwaiting(std::string_view server);
  static std::vector<std::string> serversAwaited(std::string_view label);
  // The moves that give rows naming no server of their own what is known of them, in order: rows
  // naming their server in an earlier spelling take its origin as written now; the device's
  // player's rows go to the device; the rows a start found take the label of the servers
  // the account logic says they may be of (foundMayBeOf, once it read the keychain); the rows awaiting
  // the account's server whose user its login proved go to it.
  static std::vector<Move> unlabelledRecordMoves(const std::optional<std::vector<std::string>>& foundMayBeOf);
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
