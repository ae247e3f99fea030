// DeviceRecords: what the device keeps of the player's records, read from the offline database with
// SQLite itself: every row of scores and of achievement progress (above 0 %) with the server and
// user it is kept under and whether it waits to be sent, the rows of one key held twice, and the
// database's own integrity check. A run killed mid-transaction leaves a journal beside the file,
// which the next opening rolls back: the reader opens a copy of both, so that it reads what the next
// start will, and leaves the device's files as they are.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace paths {

struct DeviceRow {
  bool isScore = true;
  bool keyedByServer = true;          // its table has a server column (a release before had none)
  std::optional<std::string> server;  // none: NULL, or no server column
  std::string userId;
  std::string id;  // the board or the achievement
  std::string value;
  bool pending = false;  // not yet known to the server
};

struct DeviceRecords {
  bool readable = false;
  std::string integrity;  // "ok" when whole
  std::vector<DeviceRow> rows;
  // One line for each key (server, user, board or achievement, and the score) held by more than one
  // row, NULLs counted as one server.
  std::vector<std::string> doubled;
};

// The records of the database file; unreadable (readable false) when it cannot be opened.
// `scratch`: a folder of the caller's for the copy.
DeviceRecords readDeviceRecords(const std::filesystem::path& database, const std::filesystem::path& scratch);

// One line naming the row.
std::string describe(const DeviceRow& row);

// The row's user: "0" for the device's player (a user of 0 or below, as releases before wrote it).
std::string userOf(const DeviceRow& row);

}  // namespace paths
