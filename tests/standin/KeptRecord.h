// KeptRecord: one record the stand-in's own table keeps (standin/kept_records.py), as
// StandinServer::keptRecords() reads it: a score or a percentage of an achievement's progress, the
// account it is kept for and the request that sent it (none for one the test says was made on
// another device). The table is what the server kept, not what reached it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace standin {

struct KeptRecord {
  std::size_t index = 0;               // its place in the table
  std::optional<std::size_t> request;  // RecordedRequest::index of the request that sent it
  std::optional<std::string> account;  // the user id of the signing token's account
  bool isScore = true;                 // else progress on an achievement
  std::string id;                      // the board or the achievement
  std::string value;                   // the score as sent, or the percentage at the server's decimals
  bool madeElsewhere = false;          // put there by the test (StandinServer::keepMadeElsewhere)
};

}  // namespace standin
